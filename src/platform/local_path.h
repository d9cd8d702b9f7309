// A path written by the caller (Windows separators) as this platform opens
// it: unchanged on Windows; elsewhere "\" becomes "/". Pure; any thread.
#pragma once

#include <QString>

namespace platform {

QString localPath(const QString& path);

}  // namespace platform
