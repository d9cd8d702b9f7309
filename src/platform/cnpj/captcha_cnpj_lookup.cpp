// The captcha provider: GET <url>/captcha answers a PNG picture and a session
// cookie; POST <url>/consulta with the form fields cnpj and captcha, sending
// that cookie, answers the company's data.
#include <QUrl>

#include "base/erros.h"
#include "base/texto_externo.h"
#include "platform/cnpj/cnpj_answer.h"
#include "platform/cnpj/cnpj_lookup.h"
#include "platform/cnpj/cnpj_status.h"
#include "platform/cnpj/http_session.h"

namespace platform {

namespace {

// One HttpSession serves the object's whole life, so the cookie that came with the picture goes
// out with the query. The captcha typed must therefore be sent through the same object that
// fetched it.
class CaptchaCnpjLookup : public CnpjLookup {
  public:
    explicit CaptchaCnpjLookup(const CnpjOptions& options)
        : serviceUrl_(options.serviceUrl.trimmed()),
          session_(options.timeoutMs, options.maxAnswerBytes) {}

    bool usesCaptcha() const override { return true; }

    QByteArray fetchCaptcha() override {
        const HttpAnswer answer = session_.get(address("captcha"));
        requireStatusOk(answer);
        // Only the start is compared, in lower case, because the header may carry parameters:
        // "Image/PNG; x=1" passes. A web page sent with status 200 is refused here.
        if (!answer.contentType.toLower().startsWith("image/png")) {
            throw Erro(QStringLiteral("O serviço de CNPJ não enviou um captcha em PNG (%1).")
                           .arg(encurtarTextoExterno(QString::fromLatin1(answer.contentType))));
        }
        return answer.body;
    }

    std::optional<CnpjResult> query(const QString& cnpj, const QString& captcha,
                                    bool collapseBlanks) override {
        // Encoding keeps typed characters from breaking the form: "00/0001" is sent as
        // "00%2F0001", and an "&" in the captcha does not start a new field.
        const QByteArray form = "cnpj=" + QUrl::toPercentEncoding(cnpj) +
                                "&captcha=" + QUrl::toPercentEncoding(captcha);
        const HttpAnswer answer = session_.postForm(address("consulta"), form);
        requireStatusOk(answer);
        return parseCnpjAnswer(answer.body, collapseBlanks);
    }

    void cancel() override { session_.cancel(); }

  private:
    QUrl address(const char* path) const {
        // Tested at each request and not in the constructor, so the object can be created without
        // the setting. The constructor trims it, so blanks alone count as not set.
        if (serviceUrl_.isEmpty()) {
            throw Erro(QStringLiteral(
                "O endereço do serviço de consulta de CNPJ não foi configurado: defina a "
                "configuração CNPJ_SERVICE_URL (variável RELATORIOS_CNPJ_SERVICE_URL ou "
                "relatorios.ini)."));
        }
        QString base = serviceUrl_;
        // A setting that ends in "/x//" gives "/x/captcha", with a single slash before the path.
        while (base.endsWith(u'/')) {
            base.chop(1);
        }
        return QUrl(base + u'/' + QLatin1String(path));
    }

    QString serviceUrl_;
    HttpSession session_;
};

}  // namespace

std::unique_ptr<CnpjLookup> createCaptchaCnpjLookup(const CnpjOptions& options) {
    return std::make_unique<CaptchaCnpjLookup>(options);
}

}  // namespace platform
