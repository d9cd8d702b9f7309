// A blocking HTTP client for the CNPJ services: each call waits for the
// whole answer, or fails after a time limit. The requests run on a thread of
// the session's own (QNetworkAccessManager with its in-memory cookie jar,
// so a cookie set by one answer goes with the next request), while the
// calling thread simply waits: nothing else of the caller runs meanwhile
// (the lookup window calls from a worker thread of its own).
// TLS certificates are verified; a proxy is used only when the system names
// one. Owned by one provider; call from one thread at a time.
#pragma once

#include <QByteArray>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

struct HttpAnswer {
    int status = 0;          // HTTP status code
    QByteArray contentType;  // Content-Type header as sent
    QByteArray body;
};

class HttpSession {
  public:
    HttpSession(int timeoutMs, qint64 maxBytes);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // Throw Erro when the server cannot be reached, the connection fails,
    // the answer is larger than maxBytes or does not arrive within timeoutMs.
    HttpAnswer get(const QUrl& url);
    // Sends form as application/x-www-form-urlencoded.
    HttpAnswer postForm(const QUrl& url, const QByteArray& form);
    // Aborts the request under way, if any, and makes every later one fail
    // at once: get() and postForm() then throw Erro. Any thread.
    void cancel();

  private:
    using Request = std::function<QNetworkReply*(QNetworkAccessManager&)>;
    HttpAnswer run(const QUrl& url, const Request& request);

    int timeoutMs_;
    qint64 maxBytes_;
    QThread thread_;
    QObject* worker_;                           // lives on thread_; parent of the manager
    QNetworkAccessManager* manager_ = nullptr;  // made on thread_ at first use
    QNetworkReply* current_ = nullptr;          // thread_ only: the request under way
    std::atomic<bool> cancelled_{false};
};

}  // namespace platform
