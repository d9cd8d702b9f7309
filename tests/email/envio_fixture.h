// Shared set-up of the in-process e-mail tests: a scratch current folder
// (RET.TXT lands there), the test CA trusted through SMTP_CA_FILE, and a
// complete set of send values aimed at a test server.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/texto_ansi.h"
#include "email/requisicao_email.h"
#include "servidor_smtp_teste.h"
#include "support/pasta_temporaria.h"

class EnvioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        anterior_ = QDir::currentPath();
        QDir::setCurrent(pasta.caminho());
        qputenv("RELATORIOS_SMTP_CA_FILE", certificadosDeTeste().ca.toUtf8());
    }
    void TearDown() override {
        QDir::setCurrent(anterior_);
        qunsetenv("RELATORIOS_SMTP_CA_FILE");
    }

    static RequisicaoEmail campos(const QString& porta) {
        RequisicaoEmail c;
        c.emailTo = QStringLiteral("destino@example.com");
        c.emailFrom = QStringLiteral("remetente@example.com");
        c.emailSenha = QStringLiteral("segredo");
        c.emailSmtp = QStringLiteral("127.0.0.1");
        c.emailPorta = porta;
        c.emailTitulo = QStringLiteral("Assunto");
        c.emailMsg = QStringLiteral("Corpo");
        return c;
    }
    // RET.TXT as the caller reads it, decoded.
    QString retorno() const { return decodificarAnsi(pasta.ler(QStringLiteral("RET.TXT"))); }

    PastaTemporaria pasta;

  private:
    QString anterior_;
};
