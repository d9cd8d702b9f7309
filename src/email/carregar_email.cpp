#include "email/carregar_email.h"

#include <QFile>
#include <cstdio>

#include "base/erros.h"
#include "common/arquivo_ini.h"
#include "common/arquivos_retorno.h"
#include "common/texto.h"
#include "email/requisicao_email.h"

namespace {

void lerRequisicao() {
    const ArquivoIni ini = ArquivoIni::carregar(caminhoEmailIni());
    vgEmail.nome_arq = ini.ler(QStringLiteral("NOME_ARQ"), QStringLiteral("nome_arq"));
    for (const QString& secao : ini.secoesNumeradas(QStringLiteral("ARQ"))) {
        const QString anexo = ini.ler(secao, QStringLiteral("nome_arq"));
        if (aparado(vgEmail.nome_arq).isEmpty()) {
            vgEmail.nome_arq = anexo;
        } else {
            vgEmail.nome_arq += u'|' + anexo;
        }
    }
    const QString email = QStringLiteral("EMAIL");
    const auto ler = [&ini, &email](const char* chave) {
        return ini.ler(email, QLatin1String(chave));
    };
    vgEmail.emailFrom = ler("emailFrom");
    vgEmail.emailSenha = ler("emailSenha");
    vgEmail.emailPorta = ler("emailPorta");
    vgEmail.emailSmtp = ler("emailSmtp");
    vgEmail.emailTo = ler("emailTo");
    vgEmail.emailCC = ler("emailCC");
    vgEmail.emailBCC = ler("emailBCC");
    vgEmail.emailTitulo = ler("emailTitulo");
    vgEmail.emailMsg = quebraLinhas(ler("emailMsg"));
    vgEmail.emailSSL = ler("emailSSL");
    vgEmail.confirmaLeitura = ler("confirmaLeitura");
}

void avisarNoTerminal(const QString& texto) {
    std::fprintf(stderr, "ERRO: %s\n", texto.toUtf8().constData());
}

}  // namespace

QString caminhoEmailIni() {
    return QStringLiteral("dados/email.ini");
}

void carregarEmail(bool apagarIni) {
    try {
        lerRequisicao();
    } catch (const Erro& erro) {
        try {
            gravarRetorno(QStringLiteral("Erro: ") + erro.mensagem());
        } catch (const Erro& naoGravou) {
            avisarNoTerminal(naoGravou.mensagem());
        }
    }
    if (apagarIni && QFile::exists(caminhoEmailIni()) && !QFile::remove(caminhoEmailIni())) {
        // A request left behind would be sent again by the next run.
        avisarNoTerminal(QStringLiteral("não foi possível apagar %1").arg(caminhoEmailIni()));
    }
}
