/*
 * Feeds classifyMount a table of hand-written mounts and checks the drive type code each one gets.
 * The reader of device attributes is passed in as a function, so the test decides which device is
 * removable.
 */
#include "platform/mount_classification.h"

#include <gtest/gtest.h>

#include "platform/drive_type.h"

namespace {

// Answers "1" only for the attribute "removable" of a device under /dev/sdb, so /dev/sdb1 is
// removable and /dev/sda1 is not.
QString removable(const QString& device, const QString& attribute) {
    return attribute == QLatin1String("removable") && device.startsWith(QLatin1String("/dev/sdb"))
               ? QStringLiteral("1")
               : QStringLiteral("0");
}

}  // namespace

TEST(DriveTypeTest, ClassifiesMountsLikeWindowsDriveTypes) {
    const struct {
        const char* device;
        const char* fsType;
        int esperado;
    } casos[] = {
        {"/dev/sda1", "ext4", platform::kDriveFixed},
        {"/dev/sdb1", "vfat", platform::kDriveRemovable},
        {"/dev/sr0", "iso9660", platform::kDriveCdrom},
        {"/dev/loop0", "udf", platform::kDriveCdrom},
        {"server:/export", "nfs4", platform::kDriveRemote},
        {"//server/share", "cifs", platform::kDriveRemote},
        {"user@host:", "fuse.sshfs", platform::kDriveRemote},
        {"tmpfs", "tmpfs", platform::kDriveRamdisk},
        {"none", "ramfs", platform::kDriveRamdisk},
        {"proc", "proc", platform::kDriveUnknown},
        {"overlay", "overlay", platform::kDriveFixed},
    };
    for (const auto& caso : casos) {
        // The mount point is /m throughout, so only device and file system type can change the
        // result.
        const platform::MountEntry mount{QString::fromUtf8(caso.device), QStringLiteral("/m"),
                                         QString::fromUtf8(caso.fsType)};
        EXPECT_EQ(platform::classifyMount(mount, removable), caso.esperado) << caso.device;
    }
}
