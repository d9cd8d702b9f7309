// The exclusive open on Windows: share mode 0, so the open fails while any
// other handle to the file is open.
#include <windows.h>

#include <QDir>

#include "platform/exclusive_file.h"

namespace platform {

qint64 exclusiveFileSize(const QString& path, QString* error) {
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ, 0, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *error = QStringLiteral("o arquivo não existe ou está aberto em outro programa");
        return -1;
    }
    LARGE_INTEGER size;
    const BOOL ok = GetFileSizeEx(handle, &size);
    CloseHandle(handle);
    if (!ok) {
        *error = QStringLiteral("não foi possível ler o tamanho do arquivo");
        return -1;
    }
    return size.QuadPart;
}

}  // namespace platform
