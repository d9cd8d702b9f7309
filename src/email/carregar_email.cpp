/*
 * carregarEmail has lerRequisicao fill a request from the ini file and turns a failure into a line
 * of the result file, or of stderr when that cannot be written either. Deletion, when asked for,
 * comes after the reading and does not depend on its outcome.
 */
#include "email/carregar_email.h"

#include <QFile>
#include <cstdio>

#include "base/erros.h"
#include "common/arquivo_ini.h"
#include "common/arquivos_retorno.h"
#include "common/texto.h"

namespace {

// Fills pedido field by field, so a failure leaves the fields read before it.
void lerRequisicao(RequisicaoEmail& pedido) {
    const ArquivoIni ini = ArquivoIni::carregar(caminhoEmailIni());
    pedido.nome_arq = ini.ler(QStringLiteral("NOME_ARQ"), QStringLiteral("nome_arq"));
    for (const QString& secao : ini.secoesNumeradas(QStringLiteral("ARQ"))) {
        const QString anexo = ini.ler(secao, QStringLiteral("nome_arq"));
        // The first attachment replaces a blank NOME_ARQ instead of following it, so the list does
        // not start with "|": a blank name with a.pdf and b.pdf gives "a.pdf|b.pdf".
        if (aparado(pedido.nome_arq).isEmpty()) {
            pedido.nome_arq = anexo;
        } else {
            pedido.nome_arq += u'|' + anexo;
        }
    }
    const QString email = QStringLiteral("EMAIL");
    const auto ler = [&ini, &email](const char* chave) {
        return ini.ler(email, QLatin1String(chave));
    };
    pedido.emailFrom = ler("emailFrom");
    pedido.emailSenha = ler("emailSenha");
    pedido.emailPorta = ler("emailPorta");
    pedido.emailSmtp = ler("emailSmtp");
    pedido.emailTo = ler("emailTo");
    pedido.emailCC = ler("emailCC");
    pedido.emailBCC = ler("emailBCC");
    pedido.emailTitulo = ler("emailTitulo");
    // Only the body has its "|" turned into line breaks; in emailCC and emailBCC the same
    // character separates addresses and must stay.
    pedido.emailMsg = quebraLinhas(ler("emailMsg"));
    pedido.emailSSL = ler("emailSSL");
    pedido.confirmaLeitura = ler("confirmaLeitura");
}

void avisarNoTerminal(const QString& texto) {
    std::fprintf(stderr, "ERRO: %s\n", texto.toUtf8().constData());
}

}  // namespace

QString caminhoEmailIni() {
    return QStringLiteral("dados/email.ini");
}

RequisicaoEmail carregarEmail(bool apagarIni) {
    RequisicaoEmail pedido;
    try {
        lerRequisicao(pedido);
    } catch (const Erro& erro) {
        // Writing the result can raise Erro too. Uncaught, it would leave this function before the
        // deletion below and the caller would get no request.
        try {
            gravarRetorno(QStringLiteral("Erro: ") + erro.mensagem());
        } catch (const Erro& naoGravou) {
            avisarNoTerminal(naoGravou.mensagem());
        }
    }
    // The exists test keeps a file that is already gone from being reported as a failed deletion.
    if (apagarIni && QFile::exists(caminhoEmailIni()) && !QFile::remove(caminhoEmailIni())) {
        // A request left behind would be sent again by the next run.
        avisarNoTerminal(QStringLiteral("não foi possível apagar %1").arg(caminhoEmailIni()));
    }
    return pedido;
}
