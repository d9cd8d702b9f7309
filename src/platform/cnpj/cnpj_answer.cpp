/*
 * Turns the JSON answer of a service into a CnpjResult. The text must first parse as an object,
 * then its status is checked, and only then are the values read, so a refusal is reported with the
 * service's message and not as missing data. Absent values become empty texts; a malformed opening
 * date fails the whole answer. Blanks are collapsed last, on the finished result.
 */
#include "platform/cnpj/cnpj_answer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "base/erros.h"
#include "base/texto_externo.h"

namespace platform {

namespace {

// Numbers are accepted as well as strings. Seventeen significant digits keep a long code in plain
// notation: 6201501 gives "6201501", where the default of six would give an exponent. Null,
// booleans, arrays, objects and absent keys give "".
QString textOf(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', 17);
    }
    return QString();
}

// "code - text"; one of them alone when the other is missing; "" for neither.
QString activityOf(const QJsonValue& value) {
    // A value that is no object converts to an empty one, so both texts come out empty and the
    // result is "".
    const QJsonObject activity = value.toObject();
    const QString code = textOf(activity.value(QLatin1String("code")));
    const QString text = textOf(activity.value(QLatin1String("text")));
    if (code.isEmpty() || text.isEmpty()) {
        return code + text;
    }
    return code + QStringLiteral(" - ") + text;
}

QDate dateOf(const QString& text) {
    // No date is a legitimate answer and gives a null QDate; only text that is present but wrong,
    // such as "31/02/2020", throws.
    if (text.trimmed().isEmpty()) {
        return QDate();
    }
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        throw Erro(QStringLiteral("Data de abertura inválida na resposta do serviço: %1")
                       .arg(encurtarTextoExterno(text)));
    }
    return date;
}

QJsonObject objectOf(const QByteArray& answer) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    // "[]" parses without error but is no object. The parser has no error text for that case, so
    // the message brings its own.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw Erro(QStringLiteral("A resposta do serviço de CNPJ não pôde ser lida (%1).")
                       .arg(error.error != QJsonParseError::NoError
                                ? error.errorString()
                                : QStringLiteral("não é um objeto JSON")));
    }
    return document.object();
}

// The comparison is exact, and an absent status counts as a refusal. Without a "message", a status
// "ERROR" is reported as "status ERROR".
void checkStatus(const QJsonObject& object) {
    const QString status = textOf(object.value(QLatin1String("status")));
    if (status == QLatin1String("OK")) {
        return;
    }
    QString message = textOf(object.value(QLatin1String("message")));
    if (message.isEmpty()) {
        message = status.isEmpty() ? QStringLiteral("resposta sem status")
                                   : QStringLiteral("status %1").arg(status);
    }
    throw Erro(QStringLiteral("O serviço de CNPJ recusou a consulta: %1")
                   .arg(encurtarTextoExterno(message)));
}

// The fields are listed by hand: a new text field in CnpjResult must be added here too, or its
// blanks stay as received.
void collapse(CnpjResult& result) {
    for (QString* text : {&result.EmpresaTipo, &result.RazaoSocial, &result.Porte, &result.Fantasia,
                          &result.Endereco, &result.Numero, &result.Complemento, &result.Bairro,
                          &result.Cidade, &result.UF, &result.CEP, &result.Situacao,
                          &result.EndEletronico, &result.Telefone, &result.CNAE1}) {
        *text = collapseBlankRuns(*text);
    }
    for (QString& activity : result.CNAE2) {
        activity = collapseBlankRuns(activity);
    }
}

}  // namespace

// Compares each blank with the end of the text built so far: "A   B" gives "A B". A run at either
// end shrinks to one blank and is not removed; tabs and line breaks are kept.
QString collapseBlankRuns(const QString& text) {
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' || !collapsed.endsWith(u' ')) {
            collapsed += c;
        }
    }
    return collapsed;
}

CnpjResult parseCnpjAnswer(const QByteArray& answer, bool collapseBlanks) {
    const QJsonObject object = objectOf(answer);
    checkStatus(object);
    const auto value = [&object](const char* key) {
        return textOf(object.value(QLatin1String(key)));
    };
    CnpjResult result;
    result.EmpresaTipo = value("tipo");
    result.RazaoSocial = value("nome");
    result.Porte = value("porte");
    result.Abertura = dateOf(value("abertura"));
    result.Fantasia = value("fantasia");
    result.Endereco = value("logradouro");
    result.Numero = value("numero");
    result.Complemento = value("complemento");
    result.Bairro = value("bairro");
    result.Cidade = value("municipio");
    result.UF = value("uf");
    result.CEP = value("cep");
    result.Situacao = value("situacao");
    result.EndEletronico = value("email");
    result.Telefone = value("telefone");
    // An absent or mistyped list converts to an empty array, which leaves CNAE1 empty; entries
    // after the first are ignored.
    const QJsonArray main = object.value(QLatin1String("atividade_principal")).toArray();
    if (!main.isEmpty()) {
        result.CNAE1 = activityOf(main.first());
    }
    const QJsonArray secondary = object.value(QLatin1String("atividades_secundarias")).toArray();
    for (const auto& activity : secondary) {
        // Empty texts are appended too, so CNAE2 has one entry for each element of the array.
        result.CNAE2.append(activityOf(activity));
    }
    if (collapseBlanks) {
        collapse(result);
    }
    return result;
}

}  // namespace platform
