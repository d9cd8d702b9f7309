// What each platform's file provides for output_file.h: opening files
// without following links, making bytes durable, renaming over a name.
// output_file_win.cpp: the Windows API; output_file_posix.cpp: POSIX calls.
// Descriptors are the C library's, for QFile::open(int). Stateless; any
// thread.
#pragma once

#include <QString>

namespace platform {

// Creates path for reading and writing; fails when anything stands there,
// a link included. -1 with *error.
int createNewFile(const QString& path, QString* error);
// Opens path for appending, creating it; a link standing there is removed
// first, never followed. -1 with *error.
int openAppendingWithoutFollowing(const QString& path, QString* error);
// Closes a descriptor no QFile took over.
void closeDescriptor(int descriptor);
// Makes the bytes written through the descriptor durable.
bool syncToDisk(int descriptor, QString* error);
// Renames from over to, replacing whatever file stands at to (a link
// itself, not its target). False with *error.
bool renameOver(const QString& from, const QString& to, QString* error);
// The C library's text for an errno value (a full disk quota worded
// plainly where the system has quotas).
QString errorNumberText(int code);

}  // namespace platform
