// The FTP client on libcurl: one easy handle for the whole job, so that
// libcurl keeps the logged-in control connection and reuses it for every
// command and store. Commands go as quote commands on a transfer without a
// body; stores name the file by an absolute path without changing folder.

#include <curl/curl.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QUrl>
#include <array>
#include <chrono>

#include "platform/ftp/ftp_client.h"
#include "platform/ftp/ftp_reply.h"

namespace platform {
namespace {

// Upload buffer four times libcurl's default: fewer trips through the read
// callback, while still fitting the CPU caches (2 MiB measured slower).
constexpr long kUploadBufferSize = 256L * 1024;
// Seconds the server has to answer QUIT when the connection is closed.
constexpr int kQuitTimeout = 5;
// The window repaints at most this often during a store.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

void initCurlOnce() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw ErroFtp(QStringLiteral("Falha ao iniciar a biblioteca FTP: %1")
                          .arg(QString::fromUtf8(curl_easy_strerror(result))));
    }
}

// A curl_slist of commands, freed with the object.
class CommandList {
  public:
    CommandList() = default;
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;
    ~CommandList() { curl_slist_free_all(list_); }
    void append(const QByteArray& command) {
        curl_slist* grown = curl_slist_append(list_, command.constData());
        if (grown == nullptr) {
            throw ErroFtp(QStringLiteral("Memória insuficiente para o comando FTP"));
        }
        list_ = grown;
    }
    curl_slist* get() const { return list_; }

  private:
    curl_slist* list_ = nullptr;
};

// The path part of an ftp:// URL for a remote path: every segment percent-
// encoded (UTF-8); "%2F" makes an absolute path start at the server's root.
QByteArray urlPath(const QString& remotePath) {
    QByteArray path;
    const QStringList segments = remotePath.split(u'/');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            path += '/';
        }
        path += QUrl::toPercentEncoding(segments[i]);
    }
    return remotePath.startsWith(u'/') ? "/%2F" + path.mid(1) : "/" + path;
}

class CurlFtpClient final : public FtpClient {
  public:
    CurlFtpClient() { initCurlOnce(); }
    CurlFtpClient(const CurlFtpClient&) = delete;
    CurlFtpClient& operator=(const CurlFtpClient&) = delete;
    ~CurlFtpClient() override { closeHandle(); }

    void setOptions(const FtpOptions& options) override { options_ = options; }
    void setProgress(FtpProgress* progress) override { progress_ = progress; }
    bool connected() const override { return connected_; }
    void disconnect() override { closeHandle(); }

    void connect() override {
        closeHandle();  // a new login always opens a new connection
        prepare(QByteArrayLiteral("/"));
        curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
        // Reaching the server and logging in share one limit.
        curl_easy_setopt(handle_, CURLOPT_TIMEOUT, static_cast<long>(options_.connectTimeout));
        curl_easy_setopt(handle_, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                         static_cast<long>(options_.connectTimeout));
        try {
            perform();
        } catch (const ErroFtp&) {
            closeHandle();
            throw;
        }
        connected_ = true;
    }

    void makeDir(const QString& remotePath) override {
        runCommand("MKD " + remotePath.toUtf8(), 2);
    }

    void deleteFile(const QString& remotePath) override {
        runCommand("DELE " + remotePath.toUtf8(), 2);
    }

    void rename(const QString& fromPath, const QString& toPath) override {
        runCommand("RNFR " + fromPath.toUtf8(), 3);
        runCommand("RNTO " + toPath.toUtf8(), 2);
    }

    void put(const QString& localPath, const QString& remotePath) override {
        requireConnection();
        QFile source(localPath);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            throw ErroFtp(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                              .arg(localPath, source.errorString()));
        }
        const qint64 total = source.size();
        prepare(urlPath(remotePath));
        curl_easy_setopt(handle_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle_, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferSize);
        curl_easy_setopt(handle_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(total));
        curl_easy_setopt(handle_, CURLOPT_READFUNCTION, &CurlFtpClient::readSource);
        curl_easy_setopt(handle_, CURLOPT_READDATA, this);
        curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, &CurlFtpClient::reportProgress);
        curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, this);
        source_ = &source;
        readError_.clear();
        lastReport_ = std::chrono::steady_clock::now();
        if (progress_ != nullptr) {
            progress_->transferBegin(total);
        }
        try {
            perform();
        } catch (const ErroFtp&) {
            source_ = nullptr;
            if (!readError_.isEmpty()) {
                throw ErroFtp(readError_);
            }
            throw;
        }
        source_ = nullptr;
        if (progress_ != nullptr) {
            progress_->transferEnd();
        }
    }

  private:
    void closeHandle() {
        if (handle_ != nullptr) {
            // A server that stopped answering must not hold the goodbye.
            curl_easy_setopt(handle_, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                             static_cast<long>(qMin(kQuitTimeout, options_.stallTimeout)));
            curl_easy_cleanup(handle_);  // says QUIT on an open connection
            handle_ = nullptr;
        }
        connected_ = false;
    }

    void requireConnection() const {
        if (!connected_) {
            throw ErroFtp(QStringLiteral("Não conectado ao servidor FTP"));
        }
    }

    // Resets the handle (the live connection stays) and sets what every
    // request shares: the server, the account, passive IPv4 without proxy,
    // binary transfers and paths used as given.
    void prepare(const QByteArray& path) {
        if (handle_ == nullptr) {
            handle_ = curl_easy_init();
            if (handle_ == nullptr) {
                throw ErroFtp(QStringLiteral("Falha ao criar a conexão FTP"));
            }
        } else {
            curl_easy_reset(handle_);
        }
        // libcurl keeps its own copies of the strings it is given.
        const QByteArray url =
            "ftp://" + options_.host.toUtf8() + ':' + QByteArray::number(options_.port) + path;
        errorBuffer_[0] = '\0';
        curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorBuffer_.data());
        curl_easy_setopt(handle_, CURLOPT_URL, url.constData());
        curl_easy_setopt(handle_, CURLOPT_USERNAME, options_.user.toUtf8().constData());
        curl_easy_setopt(handle_, CURLOPT_PASSWORD, options_.password.toUtf8().constData());
        curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle_, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        curl_easy_setopt(handle_, CURLOPT_PROXY, "");
        curl_easy_setopt(handle_, CURLOPT_FTPPORT, nullptr);  // passive
        curl_easy_setopt(handle_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(handle_, CURLOPT_TRANSFERTEXT, 0L);  // TYPE I
        // A server that stops answering or stops taking data ends the
        // request instead of holding the job for ever: no reply within the
        // stall time, or less than one byte a second over that time.
        curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT,
                         static_cast<long>(options_.connectTimeout));
        curl_easy_setopt(handle_, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                         static_cast<long>(options_.stallTimeout));
        curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.stallTimeout));
        curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &CurlFtpClient::keepReply);
        curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
    }

    // One command on the open connection; the reply must be of the class
    // expected (2 for done, 3 for "send the next part"). libcurl closes the
    // connection when a plain quote command fails, so the command carries
    // "*" (go on after a failure) and the reply code is checked here.
    void runCommand(const QByteArray& command, int expectedClass) {
        requireConnection();
        CommandList list;
        list.append('*' + command);
        prepare(QByteArrayLiteral("/"));
        curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(handle_, CURLOPT_QUOTE, list.get());
        perform();
        long reply = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &reply);
        if (reply / 100 != expectedClass) {
            const QString verb = QString::fromUtf8(command.left(command.indexOf(' ')));
            throw ErroFtp(
                QStringLiteral("Comando %1 recusado pelo servidor: %2")
                    .arg(verb, lastReply_.isEmpty() ? QString::number(reply) : lastReply_));
        }
    }

    void perform() {
        lastReply_.clear();
        const CURLcode result = curl_easy_perform(handle_);
        if (result != CURLE_OK) {
            QString detail = errorBuffer_[0] != '\0'
                                 ? QString::fromUtf8(errorBuffer_.data())
                                 : QString::fromUtf8(curl_easy_strerror(result));
            // The server's own words say more than the bare reply code.
            if (lastReply_.startsWith(u'4') || lastReply_.startsWith(u'5')) {
                detail += QStringLiteral(" (") + lastReply_ + u')';
            }
            throw ErroFtp(detail);
        }
    }

    // Every reply line of the server passes here; the last line that ends a
    // reply is kept (cut short), continuation lines and garbage are not.
    static size_t keepReply(char* data, size_t size, size_t count, void* self) {
        auto* client = static_cast<CurlFtpClient*>(self);
        const size_t length = size * count;
        const auto line = parseFtpReplyLine(QByteArrayView(data, static_cast<qsizetype>(length)));
        if (line && line->last) {
            client->lastReply_ = line->text;
        }
        return length;
    }

    static size_t readSource(char* buffer, size_t size, size_t count, void* self) {
        auto* client = static_cast<CurlFtpClient*>(self);
        const qint64 read =
            client->source_->read(buffer, static_cast<qint64>(size) * static_cast<qint64>(count));
        if (read < 0) {
            client->readError_ =
                QStringLiteral("Erro ao ler o arquivo %1: %2")
                    .arg(client->source_->fileName(), client->source_->errorString());
            return CURL_READFUNC_ABORT;
        }
        return static_cast<size_t>(read);
    }

    static int reportProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
        auto* client = static_cast<CurlFtpClient*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (client->progress_ != nullptr && now - client->lastReport_ >= kProgressInterval) {
            client->lastReport_ = now;
            client->progress_->transferBytes(static_cast<qint64>(uploaded));
        }
        return 0;
    }

    CURL* handle_ = nullptr;
    FtpOptions options_;
    FtpProgress* progress_ = nullptr;
    bool connected_ = false;
    std::array<char, CURL_ERROR_SIZE> errorBuffer_{};
    QFile* source_ = nullptr;
    QString readError_;
    QString lastReply_;  // the server's last reply line
    std::chrono::steady_clock::time_point lastReport_;
};

}  // namespace

std::unique_ptr<FtpClient> createFtpClient() {
    return std::make_unique<CurlFtpClient>();
}

}  // namespace platform
