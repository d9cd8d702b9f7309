// Replacing a small file whole, so that a reader sees the earlier content or
// the new one and never a missing or half-written file, even with several
// runs writing the same file at once: the bytes go to a temporary file
// beside the target, which then takes the target's name in one rename. A
// symbolic link standing at the target is replaced itself, never written
// through. Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes as the whole new content of path. On failure returns false
// with *error saying why (the temporary file is removed; the earlier file,
// if any, stays as it was).
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error);

// Removes path when it is a symbolic link (not its target), so that the
// next open creates a plain file there. False with *error when a link is
// there and cannot be removed.
bool removeSymbolicLink(const QString& path, QString* error);

// The reason text of an operating-system error number, with the cases a
// user meets on a full disk worded plainly.
QString systemErrorText(int code);

}  // namespace platform
