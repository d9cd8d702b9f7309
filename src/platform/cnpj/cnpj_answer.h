// Reading the JSON object both CNPJ services answer with (UTF-8): "status"
// ("OK", or "ERROR" with "message"), the company's values and the lists
// "atividade_principal" and "atividades_secundarias" of {"code", "text"}.
// Pure functions; any thread.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/cnpj/cnpj_lookup.h"

namespace platform {

// The company's data in answer. Throws Erro when answer is no JSON object,
// its status is not "OK" (the service's message is quoted) or the opening
// date is not dd/mm/yyyy.
CnpjResult parseCnpjAnswer(const QByteArray& answer, bool collapseBlanks);

// Runs of blanks reduced to one blank.
QString collapseBlankRuns(const QString& text);

}  // namespace platform
