// Opening a file for reading with exclusive sharing, as the size routine
// needs: on Windows the open fails while any other handle to the file is
// open; elsewhere files have no share modes and only the open itself counts.
#pragma once

#include <QString>

namespace platform {

// Size in bytes, or -1 with *error set when the file cannot be opened.
qint64 exclusiveFileSize(const QString& path, QString* error);

}  // namespace platform
