// Drive types off Windows: the mount that holds a path, from the mount
// table, classified like a Windows drive.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include "platform/drive_type.h"
#include "platform/mount_classification.h"

namespace platform {

namespace {

// Mount table fields escape blanks and a few other characters as \ooo.
QString unescapeMountField(const QString& field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

QList<MountEntry> readMountTable() {
    QList<MountEntry> mounts;
    QFile file(QStringLiteral("/proc/self/mounts"));
    if (!file.open(QIODevice::ReadOnly)) {
        return mounts;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 3) {
            mounts.append({unescapeMountField(QString::fromUtf8(fields[0])),
                           unescapeMountField(QString::fromUtf8(fields[1])),
                           QString::fromUtf8(fields[2])});
        }
    }
    return mounts;
}

bool isUnder(const QString& path, const QString& mountPoint) {
    if (mountPoint == u'/') {
        return true;
    }
    return path == mountPoint || path.startsWith(mountPoint + u'/');
}

// The block device behind a partition: /sys/class/block/sda1 -> sda.
QString readSysBlockAttribute(const QString& device, const QString& attribute) {
    const QString name = QFileInfo(device).fileName();
    QString dir = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (dir.isEmpty()) {
        return QString();
    }
    if (QFileInfo::exists(dir + QStringLiteral("/partition"))) {
        dir = QFileInfo(dir).path();
    }
    QFile file(dir + u'/' + attribute);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace

int driveTypeCode(const QString& letter) {
    const QString path = QFileInfo(letter).canonicalFilePath();
    if (letter.isEmpty() || path.isEmpty()) {
        return kDriveNoRootDir;
    }
    // The mount that holds the path is the last one with the longest prefix.
    const MountEntry* best = nullptr;
    const QList<MountEntry> mounts = readMountTable();
    for (const MountEntry& mount : mounts) {
        if (isUnder(path, mount.mountPoint) &&
            (best == nullptr || mount.mountPoint.size() >= best->mountPoint.size())) {
            best = &mount;
        }
    }
    return best == nullptr ? kDriveUnknown : classifyMount(*best, readSysBlockAttribute);
}

}  // namespace platform
