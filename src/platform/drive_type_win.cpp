// Drive types on Windows: the system's own, of the root <letter>:\.
#include <windows.h>

#include "platform/drive_type.h"

namespace platform {

int driveTypeCode(const QString& letter) {
    const QString root = letter + QStringLiteral(":\\");
    return static_cast<int>(GetDriveTypeW(reinterpret_cast<const wchar_t*>(root.utf16())));
}

}  // namespace platform
