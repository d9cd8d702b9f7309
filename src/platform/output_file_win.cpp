// Output files on Windows: CreateFileW with CREATE_NEW, or opening a
// reparse point itself (FILE_FLAG_OPEN_REPARSE_POINT) so that a symbolic
// link is found and removed instead of followed; FlushFileBuffers; and
// MoveFileExW, which replaces a link itself. Handles become C library
// descriptors for QFile.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <QDir>
#include <cerrno>
#include <cstring>

#include "platform/output_file_system.h"
#include "platform/replace_file.h"

namespace platform {

namespace {

const wchar_t* systemPath(const QString& native) {
    return reinterpret_cast<const wchar_t*>(native.utf16());
}

QString windowsErrorText(DWORD code) {
    switch (code) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return systemErrorText(ENOSPC);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return QStringLiteral("o arquivo está aberto em outro programa ou é uma pasta");
        case ERROR_PATH_NOT_FOUND:
            return QStringLiteral("a pasta não existe");
        default:
            return QStringLiteral("erro %1 do sistema: %2")
                .arg(code)
                .arg(qt_error_string(static_cast<int>(code)));
    }
}

// A C library descriptor that owns the handle; the handle is closed on failure.
int descriptorOf(HANDLE handle, int flags, QString* error) {
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        *error = QStringLiteral("o sistema não tem mais descritores de arquivo livres");
    }
    return descriptor;
}

enum class Entry { kPlain, kLink, kOtherReparsePoint };

// Symbolic links and junctions are links; other reparse points (files kept
// by a cloud service, deduplicated files) are ordinary files to us.
Entry entryOf(HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info) == 0 ||
        (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return Entry::kPlain;
    }
    return info.ReparseTag == IO_REPARSE_TAG_SYMLINK ||
                   info.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT
               ? Entry::kLink
               : Entry::kOtherReparsePoint;
}

HANDLE openForAppend(const QString& native, DWORD flags) {
    return CreateFileW(systemPath(native), FILE_APPEND_DATA | SYNCHRONIZE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

}  // namespace

int createNewFile(const QString& path, QString* error) {
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE handle =
        CreateFileW(systemPath(native), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *error = windowsErrorText(GetLastError());
        return -1;
    }
    return descriptorOf(handle, _O_RDWR, error);
}

int openAppendingWithoutFollowing(const QString& path, QString* error) {
    const QString native = QDir::toNativeSeparators(path);
    // A link removed here may be made again by someone else before the
    // open: the open finds it again, and the loop removes it again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        HANDLE handle = openForAppend(native, FILE_FLAG_OPEN_REPARSE_POINT);
        if (handle == INVALID_HANDLE_VALUE) {
            *error = windowsErrorText(GetLastError());
            return -1;
        }
        const Entry entry = entryOf(handle);
        if (entry != Entry::kLink) {
            if (entry == Entry::kOtherReparsePoint) {
                // Opened as itself, not as the file it holds: open it again
                // the ordinary way.
                CloseHandle(handle);
                handle = openForAppend(native, 0);
                if (handle == INVALID_HANDLE_VALUE) {
                    *error = windowsErrorText(GetLastError());
                    return -1;
                }
            }
            return descriptorOf(handle, _O_WRONLY | _O_APPEND, error);
        }
        CloseHandle(handle);
        if (DeleteFileW(systemPath(native)) == 0 && RemoveDirectoryW(systemPath(native)) == 0) {
            *error = QStringLiteral("não foi possível remover o atalho simbólico (%1)")
                         .arg(windowsErrorText(GetLastError()));
            return -1;
        }
    }
    *error = QStringLiteral("um atalho simbólico volta a aparecer no lugar do arquivo");
    return -1;
}

void closeDescriptor(int descriptor) {
    _close(descriptor);
}

bool syncToDisk(int descriptor, QString* error) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE || FlushFileBuffers(handle) == 0) {
        *error = windowsErrorText(GetLastError());
        return false;
    }
    return true;
}

bool renameOver(const QString& from, const QString& to, QString* error) {
    const QString nativeFrom = QDir::toNativeSeparators(from);
    const QString nativeTo = QDir::toNativeSeparators(to);
    if (MoveFileExW(systemPath(nativeFrom), systemPath(nativeTo),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        *error = windowsErrorText(GetLastError());
        return false;
    }
    return true;
}

QString errorNumberText(int code) {
    char text[256] = {};
    if (strerror_s(text, sizeof text, code) != 0) {
        return QStringLiteral("erro %1").arg(code);
    }
    return QString::fromLocal8Bit(text);
}

}  // namespace platform
