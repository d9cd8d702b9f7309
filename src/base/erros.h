// Typed errors raised below a job's own handler. The handler turns them into
// the message box or result line its mode prescribes; the message is meant
// for the user and is shown as it stands.
#pragma once

#include <QString>
#include <stdexcept>

// Any failure a job reports: carries the message the user sees.
class Erro : public std::runtime_error {
  public:
    explicit Erro(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

  private:
    QString mensagem_;
};

// A file could not be created, written, deleted or read (the platform's
// input/output error of the original writers).
class ErroEntradaSaida : public Erro {
  public:
    using Erro::Erro;
};

// A picture could not be read or converted.
class ErroImagem : public Erro {
  public:
    using Erro::Erro;
};
