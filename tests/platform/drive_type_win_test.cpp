// Drive types of real drive letters on Windows: the system drive is a
// fixed disk, and "?" names no volume.
#include <gtest/gtest.h>

#include "platform/drive_type.h"

TEST(DriveTypeTest, RealDriveLetters) {
    const QString sistema = qEnvironmentVariable("SystemDrive", QStringLiteral("C:")).left(1);
    EXPECT_EQ(platform::driveTypeCode(sistema), platform::kDriveFixed);
    EXPECT_EQ(platform::driveTypeCode(QStringLiteral("?")), platform::kDriveNoRootDir);
}
