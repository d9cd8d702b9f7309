// The platform's drive-type code of a root, with the values of the Windows
// function GetDriveTypeW: 0 unknown, 1 no volume, 2 removable, 3 fixed,
// 4 network, 5 optical, 6 RAM disk. On Windows the argument is a drive
// letter; elsewhere it is a mount point or any path on a mounted file system,
// classified by its mount (mount_classification.h). One file per platform:
// drive_type_win.cpp, drive_type_posix.cpp. Any thread.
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

}  // namespace platform
