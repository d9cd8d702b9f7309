// Paths as this platform sees them: a path written by the caller (Windows
// separators) as the platform opens it, what separates folders in a path,
// and whether letter case tells file names apart. One file per platform:
// local_path_win.cpp, local_path_posix.cpp. Pure; any thread.
#pragma once

#include <QChar>
#include <QString>

namespace platform {

// Unchanged on Windows; elsewhere "\" becomes "/".
QString localPath(const QString& path);

// "\", "/" and ":" on Windows; "/" elsewhere.
bool isFolderSeparator(QChar c);

// True on Windows, where "A.PDF" and "a.pdf" are one file.
bool fileNamesIgnoreLetterCase();

}  // namespace platform
