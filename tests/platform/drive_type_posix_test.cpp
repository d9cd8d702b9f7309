// Drive types of real paths off Windows, through this machine's mount table.
#include <gtest/gtest.h>

#include "platform/drive_type.h"

TEST(DriveTypeTest, RealPaths) {
    EXPECT_EQ(platform::driveTypeCode(QStringLiteral("/nao/existe")), platform::kDriveNoRootDir);
    EXPECT_EQ(platform::driveTypeCode(QStringLiteral("/proc")), platform::kDriveUnknown);
    EXPECT_EQ(platform::driveTypeCode(QStringLiteral("/dev/shm")), platform::kDriveRamdisk);
}
