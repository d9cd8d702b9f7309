// Replacing a small file whole, so that a reader sees the earlier content or
// the new one and never a missing or half-written file, even with several
// runs writing the same file at once: the bytes go through an OutputFile
// (output_file.h), a temporary file beside the target that then takes the
// target's name in one rename. A symbolic link standing at the target is
// replaced itself, never written through. Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes as the whole new content of path. On failure returns false
// with *error saying why (the temporary file is removed; the earlier file,
// if any, stays as it was).
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error);

// Copies the file from as the whole new content of to, like replaceFile().
bool copyFile(const QString& from, const QString& to, QString* error);

// The reason text of an operating-system error number, with the cases a
// user meets on a full disk worded plainly.
QString systemErrorText(int code);

}  // namespace platform
