// How a mount of the file-system table becomes one of the Windows drive
// types of drive_type.h: network and RAM file systems, optical media,
// removable block devices, fixed disks. Pure, and the reader of the block
// devices' attributes is a parameter, so tests run anywhere. Any thread.
#pragma once

#include <QString>

namespace platform {

// One line of the mount table, as the classification sees it.
struct MountEntry {
    QString device;      // e.g. /dev/sda1, server:/export, tmpfs
    QString mountPoint;  // e.g. /, /media/usb
    QString fsType;      // e.g. ext4, nfs, tmpfs
};

// Classifies the mount, given a way to read /sys/block attributes
// (name -> contents).
int classifyMount(const MountEntry& mount,
                  QString (*readSysBlock)(const QString& device, const QString& attribute));

}  // namespace platform
