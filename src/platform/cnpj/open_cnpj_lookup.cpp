// The open-data provider: GET <openUrl><14 digits> answers the company's
// data, without captcha.
#include <QUrl>

#include "base/erros.h"
#include "platform/cnpj/cnpj_answer.h"
#include "platform/cnpj/cnpj_lookup.h"
#include "platform/cnpj/cnpj_status.h"
#include "platform/cnpj/http_session.h"

namespace platform {

namespace {

class OpenCnpjLookup : public CnpjLookup {
  public:
    // Blanks around the address are cut because a trailing one would stand between the address and
    // the digits query() appends.
    explicit OpenCnpjLookup(const CnpjOptions& options)
        : openUrl_(options.openUrl.trimmed()),
          session_(options.timeoutMs, options.maxAnswerBytes) {}

    bool usesCaptcha() const override { return false; }

    QByteArray fetchCaptcha() override {
        throw Erro(QStringLiteral("Esta consulta de CNPJ não usa captcha."));
    }

    std::optional<CnpjResult> query(const QString& cnpj, const QString& captcha,
                                    bool collapseBlanks) override {
        Q_UNUSED(captcha);
        QString digits;
        // Keeps only the ASCII digits, so a number typed with punctuation works:
        // "12.345.678/0001-95" becomes "12345678000195".
        for (const QChar c : cnpj) {
            if (c >= u'0' && c <= u'9') {
                digits += c;
            }
        }
        // Checked before any request is sent; the message shows the text as it was typed.
        if (digits.size() != 14) {
            throw Erro(QStringLiteral("CNPJ incompleto: %1").arg(cnpj));
        }
        // The digits follow the address directly, so openUrl must already end in its separator,
        // such as "/".
        const HttpAnswer answer = session_.get(QUrl(openUrl_ + digits));
        requireStatusOk(answer);
        return parseCnpjAnswer(answer.body, collapseBlanks);
    }

    // Lasting: the session refuses every later request, so query() keeps throwing Erro on this
    // object and a further lookup needs a new one.
    void cancel() override { session_.cancel(); }

  private:
    QString openUrl_;
    HttpSession session_;
};

}  // namespace

std::unique_ptr<CnpjLookup> createOpenCnpjLookup(const CnpjOptions& options) {
    return std::make_unique<OpenCnpjLookup>(options);
}

}  // namespace platform
