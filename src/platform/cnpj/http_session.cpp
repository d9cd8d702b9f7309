/*
 * Makes blocking HTTP requests for the calling thread while the network runs on a thread of the
 * session's own. get and postForm wrap their request in a function that run executes on that
 * thread, waiting there in a local event loop. One network manager serves all requests, so cookies
 * last from one to the next. Failures come back as text and are thrown in the caller's thread.
 */
#include "platform/cnpj/http_session.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "base/erros.h"
#include "base/texto_externo.h"

namespace platform {

namespace {

// The system's proxy settings (on Linux the http_proxy family of variables);
// none when the system names none.
class SystemProxies : public QNetworkProxyFactory {
  public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return systemProxyForQuery(query);
    }
};

// For messages: user name, password, query and fragment are left out.
QString addressOf(const QUrl& url) {
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace

HttpSession::HttpSession(int timeoutMs, qint64 maxBytes)
    : timeoutMs_(timeoutMs), maxBytes_(maxBytes), worker_(new QObject) {
    // Functions invoked on worker_ run on the thread it belongs to. It has no parent because Qt
    // refuses to move an object that has one.
    worker_->moveToThread(&thread_);
    // Objects of a thread that has just ended are deleted this way.
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

HttpSession::~HttpSession() {
    thread_.quit();
    // Destroying a QThread that is still running aborts the program, so its end is awaited.
    thread_.wait();
}

HttpAnswer HttpSession::get(const QUrl& url) {
    return run(url,
               [url](QNetworkAccessManager& manager) { return manager.get(QNetworkRequest(url)); });
}

HttpAnswer HttpSession::postForm(const QUrl& url, const QByteArray& form) {
    return run(url, [url, form](QNetworkAccessManager& manager) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        return manager.post(request, form);
    });
}

void HttpSession::cancel() {
    // The flag is set before the abort is queued: a request that has not begun sees it at its
    // start, one under way is aborted. It is not reset, so later requests fail too.
    cancelled_ = true;
    // Runs on thread_, inside the wait of the request under way if there is one.
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            if (current_ != nullptr) {
                current_->abort();
            }
        },
        Qt::QueuedConnection);
}

HttpAnswer HttpSession::run(const QUrl& url, const Request& request) {
    // The scheme is limited because the network manager also accepts others, such as "file".
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        throw Erro(
            QStringLiteral("Endereço inválido para o serviço de CNPJ: %1").arg(url.toString()));
    }
    HttpAnswer answer;
    QString failure;
    // Runs on thread_; the caller waits until it has returned.
    const auto exchange = [&] {
        if (cancelled_) {
            failure = QStringLiteral("consulta cancelada");
            return;
        }
        // Created here, on the first request, because the manager must belong to the thread that
        // uses it. As a child of worker_ it is deleted along with it.
        if (manager_ == nullptr) {
            manager_ = new QNetworkAccessManager(worker_);
            manager_->setProxyFactory(new SystemProxies);
        }
        QNetworkReply* reply = request(*manager_);
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        bool timedOut = false;
        bool tooLarge = false;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // abort() makes the reply emit finished, which ends the loop; the flag tells this end from
        // other errors.
        QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
            timedOut = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received) {
            // The count is cumulative, so an oversized body is cut off during the transfer.
            // Exactly maxBytes_ is still accepted.
            if (received > maxBytes_) {
                tooLarge = true;
                reply->abort();
            }
        });
        deadline.start(timeoutMs_);
        current_ = reply;
        // A reply that is already finished may have emitted its signal, and the loop would then
        // wait for nothing.
        if (!reply->isFinished()) {
            loop.exec();
        }
        // Cleared before the reply is deleted, so that a cancel still queued does not abort a dead
        // object.
        current_ = nullptr;
        // abort() also sets the reply's error, so the causes known here are tested before it;
        // cancelling comes first.
        if (cancelled_) {
            failure = QStringLiteral("consulta cancelada");
        } else if (timedOut) {
            failure = QStringLiteral("o serviço %1 não respondeu em %2 s")
                          .arg(addressOf(url))
                          .arg(timeoutMs_ / 1000.0);
        } else if (tooLarge) {
            failure = QStringLiteral("a resposta de %1 passa de %2 bytes")
                          .arg(addressOf(url))
                          .arg(maxBytes_);
        } else if (reply->error() != QNetworkReply::NoError &&
                   reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull()) {
            failure = QStringLiteral("falha de comunicação com %1: %2")
                          .arg(addressOf(url), encurtarTextoExterno(reply->errorString()));
        } else {
            answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            answer.body = reply->readAll();
        }
        delete reply;
    };
    // Blocks until exchange returns, which is why it may capture the local variables by reference.
    // Calling run from thread_ itself would deadlock.
    QMetaObject::invokeMethod(worker_, exchange, Qt::BlockingQueuedConnection);
    if (!failure.isEmpty()) {
        throw Erro(QStringLiteral("Consulta de CNPJ: %1.").arg(failure));
    }
    return answer;
}

}  // namespace platform
