// The CNPJ query component: fetches a captcha picture and queries the
// federal company register by CNPJ. Two providers stand behind the one
// interface: the captcha service named by the settings and a captcha-free
// open-data service. Both answer with the same JSON object (cnpj_answer.h).
// Calls block the calling thread until the answer is in, the time limit has
// passed or cancel() was called (the network runs on a thread of the
// component's own). Owned by the lookup window, which calls it from one
// thread at a time (a worker of its own, so the window never waits).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

// The company's data, named as the lookup window's table names them.
struct CnpjResult {
    QString EmpresaTipo;    // "tipo": MATRIZ or FILIAL
    QString RazaoSocial;    // "nome"
    QString Porte;          // "porte"
    QDate Abertura;         // "abertura" (dd/mm/yyyy); null when the service gave none
    QString Fantasia;       // "fantasia"
    QString Endereco;       // "logradouro"
    QString Numero;         // "numero"
    QString Complemento;    // "complemento"
    QString Bairro;         // "bairro"
    QString Cidade;         // "municipio"
    QString UF;             // "uf"
    QString CEP;            // "cep"
    QString Situacao;       // "situacao"
    QString EndEletronico;  // "email"
    QString Telefone;       // "telefone"
    QString CNAE1;          // first main activity, "code - text"
    QStringList CNAE2;      // every secondary activity, "code - text"; may hold ""
};

struct CnpjOptions {
    QString serviceUrl;  // captcha service: GET <url>/captcha, POST <url>/consulta; "" = not set
    QString openUrl = QStringLiteral("https://receitaws.com.br/v1/cnpj/");  // + 14 digits
    int timeoutMs = 30000;                    // each request must be answered within this
    qint64 maxAnswerBytes = 4 * 1024 * 1024;  // a larger answer is refused
};

class CnpjLookup {
  public:
    virtual ~CnpjLookup() = default;

    // False for a provider without captcha: the window then skips it.
    virtual bool usesCaptcha() const = 0;
    // A fresh captcha picture (PNG bytes). Throws Erro when the service
    // cannot be reached, is not configured or answers something else.
    virtual QByteArray fetchCaptcha() = 0;
    // Queries cnpj (the box's text, punctuation included) with the captcha
    // as typed. The company's data, or nothing when the service answered
    // without them (neither provider does; failures are errors). When
    // collapseBlanks is set, runs of blanks inside every value become one
    // blank. Throws Erro on a refused captcha, an unknown CNPJ, an HTTP
    // status other than 200, an answer that does not parse, a network
    // failure or no answer in time.
    virtual std::optional<CnpjResult> query(const QString& cnpj, const QString& captcha,
                                            bool collapseBlanks) = 0;
    // Makes the call under way (on another thread) and every later call
    // fail at once: the window is closing. Any thread.
    virtual void cancel() = 0;
};

// The captcha provider. Without options.serviceUrl fetchCaptcha and query
// fail with a message naming the setting to set.
std::unique_ptr<CnpjLookup> createCaptchaCnpjLookup(const CnpjOptions& options);
// The open-data provider (no captcha): GET <openUrl><14 digits>.
std::unique_ptr<CnpjLookup> createOpenCnpjLookup(const CnpjOptions& options);

}  // namespace platform
