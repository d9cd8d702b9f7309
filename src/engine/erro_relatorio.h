// Errors of the report engine: a template that cannot be used (ErroModelo,
// whose message names the file, the line and the problem) and any other
// failure while filling or writing a report (ErroRelatorio). Raised on the
// thread that runs the report; the job's handler shows the message.
#pragma once

#include <QString>
#include <QStringView>

#include "base/erros.h"

namespace engine {

// A report could not be produced: unknown field, unwritable output, ...
class ErroRelatorio : public Erro {
  public:
    using Erro::Erro;
};

// A template file is missing or malformed. The message reads
// "<file>, linha <line>: <problem>" (without the line when there is none).
class ErroModelo : public ErroRelatorio {
  public:
    ErroModelo(const QString& arquivo, qint64 linha, const QString& problema);
    const QString& arquivo() const { return arquivo_; }
    qint64 linha() const { return linha_; }  // 0 when the problem has no line
    const QString& problema() const { return problema_; }

  private:
    QString arquivo_;
    qint64 linha_;
    QString problema_;
};

// A name or value taken from a template or a request, as a message quotes
// it: at most 60 characters, longer ones cut with "..." and their length, so
// a hostile template cannot put a megabyte into one line.
QString quoted(QStringView text);

}  // namespace engine
