// The FTP client the upload job talks to: one control connection, logged in
// once and reused for every command of the job (make folder, store, delete,
// rename). Owned by the job's window; main thread only, every call blocks.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "base/erros.h"

namespace platform {

// Connection settings, used by the next connect().
struct FtpOptions {
    QString host;      // host name or IPv4 address; no default
    int port = 21;     // control port
    QString user;      // account name
    QString password;  // sent at login only; never logged or shown
    // Seconds allowed to reach the server and log in; connect() fails after.
    int connectTimeout = 30;
    // Seconds a command or a store may go without any progress (no reply on
    // the control connection, no byte moving on the data connection) before
    // it fails.
    int stallTimeout = 60;
    // Always on here: passive data connections, IPv4 only, no proxy, binary
    // (image) transfers.
};

// Progress of one store: begin with the file size, the running byte count
// (at most about every 100 ms, so the window can repaint without slowing the
// transfer), end once the server confirmed the file.
class FtpProgress {
  public:
    virtual ~FtpProgress() = default;
    virtual void transferBegin(qint64 total) = 0;
    virtual void transferBytes(qint64 sent) = 0;
    virtual void transferEnd() = 0;
};

// A connect, command or transfer failed; the message says why (the server's
// reply code or the network error), never the password.
class ErroFtp : public Erro {
  public:
    using Erro::Erro;
};

class FtpClient {
  public:
    virtual ~FtpClient() = default;
    // Settings used by the next connect().
    virtual void setOptions(const FtpOptions& options) = 0;
    // Receives the progress of every store; nullptr for none.
    virtual void setProgress(FtpProgress* progress) = 0;
    // True while the control connection is open and logged in.
    virtual bool connected() const = 0;
    // Closes the connection, if any.
    virtual void disconnect() = 0;
    // Opens the control connection and logs in. Throws ErroFtp.
    virtual void connect() = 0;
    // The commands below need a connection; paths are absolute remote paths
    // ("/www/x/file"). Each throws ErroFtp when the server refuses it.
    virtual void makeDir(const QString& remotePath) = 0;
    // Stores the whole local file under remotePath, replacing any file there.
    virtual void put(const QString& localPath, const QString& remotePath) = 0;
    virtual void deleteFile(const QString& remotePath) = 0;
    virtual void rename(const QString& fromPath, const QString& toPath) = 0;
};

// The real client (libcurl).
std::unique_ptr<FtpClient> createFtpClient();

}  // namespace platform
