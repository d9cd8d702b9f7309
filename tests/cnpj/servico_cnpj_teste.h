// The mock CNPJ services of servico_cnpj.py for the tests: started on
// 127.0.0.1 at a free port with the data the test sets, stopped with the
// object. Its log tells which captchas were served and what each query sent.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ServicoCnpj {
  public:
    static constexpr char kCaptcha[] = "ABC123";

    ServicoCnpj();
    ~ServicoCnpj();

    // http://127.0.0.1:<port>: the captcha service's address.
    QString endereco() const;
    // The open-data service's address, to which the 14 digits are added.
    QString enderecoAberto() const;
    // Replaces the answers: 14 digits -> answer object (see servico_cnpj.py).
    void definirDados(const QJsonObject& dados);
    // The log lines so far.
    QStringList registro();
    int captchasServidos();

  private:
    QTemporaryDir pasta_;
    QProcess processo_;
    QStringList registro_;
    int porta_ = 0;
};

// A company answer in the services' shape; the tests change what they need.
QJsonObject empresaExemplo();
