// How the program writes its files: PDFs, result files (RET.TXT,
// RETSMS.TXT, CNPJ.TXT), markers, checksum files, converted pictures, logs
// and saved reports all go through here, so that nothing is written where
// it does not belong. A symbolic link standing at an output's path is
// replaced by a regular file: its target is never written, and no
// temporary file is made beside it. Each object belongs to one thread.
#pragma once

#include <QFile>
#include <QString>

namespace platform {

// A file written whole, like QSaveFile: the bytes go to a temporary file in
// the folder of the path itself (not where a link there points), which
// takes the path's name in one rename once commit() is called. A reader
// sees the earlier file or the complete new one, never half of it. Until
// then fileName() is the temporary file's name; an object destroyed without
// a successful commit() removes it, and the earlier file stays as it was.
class OutputFile : public QFile {
  public:
    explicit OutputFile(QString path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file for writing; the mode gets WriteOnly. False
    // with errorString() when the path is a folder or its folder is missing.
    bool open(OpenMode mode) override;
    // Makes the written bytes durable and the file at the path. False with
    // errorString() (the temporary file is removed, the earlier file stays).
    bool commit();
    // What was written is dropped: commit() will fail.
    void cancelWriting();

    const QString& path() const { return path_; }

  private:
    bool fail(const QString& reason);

    QString path_;
    QString temporary_;  // empty until open() created it, and after commit()
    bool cancelled_ = false;
};

// Opens path for appending (unbuffered: each write goes out at once),
// creating the file when missing. A symbolic link standing at the path is
// removed and a new file made in its place; the open never follows a link,
// so one made meanwhile is not written through either. False with *error.
bool openForAppending(QFile& file, const QString& path, QString* error);

}  // namespace platform
