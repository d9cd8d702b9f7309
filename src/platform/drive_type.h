// The platform's drive-type code of a root, with the values of the Windows
// function GetDriveTypeW: 0 unknown, 1 no volume, 2 removable, 3 fixed,
// 4 network, 5 optical, 6 RAM disk. On Windows the argument is a drive
// letter; elsewhere it is a mount point or any path on a mounted file system.
#pragma once

#include <QString>

namespace platform {

enum DriveTypeCode {
    kDriveUnknown = 0,
    kDriveNoRootDir = 1,
    kDriveRemovable = 2,
    kDriveFixed = 3,
    kDriveRemote = 4,
    kDriveCdrom = 5,
    kDriveRamdisk = 6,
};

int driveTypeCode(const QString& letter);

#ifndef Q_OS_WIN
// One line of the mount table, as the classification sees it.
struct MountEntry {
    QString device;      // e.g. /dev/sda1, server:/export, tmpfs
    QString mountPoint;  // e.g. /, /media/usb
    QString fsType;      // e.g. ext4, nfs, tmpfs
};
// Classifies the mount that holds path, given the mount table and a way to
// read /sys/block attributes (name -> contents); exposed for tests.
int classifyMount(const MountEntry& mount,
                  QString (*readSysBlock)(const QString& device, const QString& attribute));
#endif

}  // namespace platform
