/*
 * Sorts a mount into a drive type by its file system name and device prefix. The tests run in a
 * fixed order and the first match wins, so a block device's attribute is read only when no earlier
 * test settled the answer.
 */
#include "platform/mount_classification.h"

#include <QStringList>

#include "platform/drive_type.h"

namespace platform {

namespace {

// Names in these lists match whole and case-sensitively: "fuse.sshfs" is found, "fuse" is not.
const QStringList kNetworkTypes = {
    QStringLiteral("nfs"),        QStringLiteral("nfs4"),       QStringLiteral("cifs"),
    QStringLiteral("smb3"),       QStringLiteral("smbfs"),      QStringLiteral("ncpfs"),
    QStringLiteral("afs"),        QStringLiteral("ceph"),       QStringLiteral("glusterfs"),
    QStringLiteral("9p"),         QStringLiteral("fuse.sshfs"), QStringLiteral("davfs"),
    QStringLiteral("fuse.davfs"), QStringLiteral("lustre"),
};
const QStringList kRamTypes = {QStringLiteral("tmpfs"), QStringLiteral("ramfs"),
                               QStringLiteral("devtmpfs")};
const QStringList kOpticalTypes = {QStringLiteral("iso9660"), QStringLiteral("udf")};
const QStringList kVirtualTypes = {
    QStringLiteral("proc"),      QStringLiteral("sysfs"),    QStringLiteral("devpts"),
    QStringLiteral("cgroup"),    QStringLiteral("cgroup2"),  QStringLiteral("securityfs"),
    QStringLiteral("debugfs"),   QStringLiteral("tracefs"),  QStringLiteral("mqueue"),
    QStringLiteral("configfs"),  QStringLiteral("fusectl"),  QStringLiteral("pstore"),
    QStringLiteral("bpf"),       QStringLiteral("autofs"),   QStringLiteral("binfmt_misc"),
    QStringLiteral("hugetlbfs"), QStringLiteral("efivarfs"), QStringLiteral("nsfs"),
};

}  // namespace

int classifyMount(const MountEntry& mount,
                  QString (*readSysBlock)(const QString& device, const QString& attribute)) {
    const QString type = mount.fsType;
    // The prefix catches a share such as //server/docs whose type is not listed.
    if (kNetworkTypes.contains(type) || mount.device.startsWith(QLatin1String("//"))) {
        return kDriveRemote;
    }
    if (kRamTypes.contains(type)) {
        return kDriveRamdisk;
    }
    // This stays ahead of the removable test, or /dev/sr0 with attribute "1" would come out as
    // removable.
    if (kOpticalTypes.contains(type) || mount.device.startsWith(QLatin1String("/dev/sr"))) {
        return kDriveCdrom;
    }
    if (kVirtualTypes.contains(type)) {
        return kDriveUnknown;
    }
    // The whole content must equal "1", so a reader that kept the line end would make the disk
    // count as fixed.
    if (mount.device.startsWith(QLatin1String("/dev/")) &&
        readSysBlock(mount.device, QStringLiteral("removable")) == u'1') {
        return kDriveRemovable;
    }
    return kDriveFixed;
}

}  // namespace platform
