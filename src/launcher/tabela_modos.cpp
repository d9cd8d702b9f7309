#include "launcher/tabela_modos.h"

#include <QCoreApplication>
#include <iterator>

#include "common/encerramento.h"
#include "email/enviar_email_ini.h"
#include "ftp/frm_ftp.h"
#include "platform/message_box.h"
#include "reports/endereco.h"
#include "reports/etiquetas_produto.h"
#include "reports/promissoria.h"

namespace {

// Jobs and windows are wired here as each one is built; an entry without
// either reports plainly that this build lacks it.
const Modo kModos[] = {
    {"COD_BARRA", imprimirCodBarra, nullptr, "product labels with bar codes, previewed"},
    {"COD_RED", imprimirCodRed, nullptr, "product labels with price, previewed"},
    {"CCE", nullptr, nullptr, "correction letter of an NF-e to nfe\\pdf"},
    {"PROMISSORIA", imprimirPromissoria, nullptr, "promissory notes to dados\\promissoria.pdf"},
    {"RELATORIO", nullptr, nullptr, "text or PDF report viewer; argument 3 \"P\": PDF only"},
    {"ORCAMENTO", nullptr, nullptr, "sales quote to dav\\, opened or e-mailed"},
    {"EMAIL", enviarEmailIni, nullptr, "one e-mail from dados\\email.ini"},
    {"PROMOCAO", nullptr, nullptr, "promotion posters; argument 2 \"PROCON\" for the variant"},
    {"FTP", nullptr, criarJanelaFtp, "upload a file and its MD5 to the FTP server"},
    {"DISCO", nullptr, nullptr, "type of the drive named by argument 2, into RET.TXT"},
    {"PDF", nullptr, nullptr, "known keyword without a job: the waiting window stays open"},
    {"CARNE", nullptr, nullptr, "instalment booklet to the path in argument 2"},
    {"ENDERECO", imprimirEndereco, nullptr, "address labels to dados\\endereco.pdf"},
    {"SMS", nullptr, nullptr, "SMS batch from dados\\sms.ini through a GSM modem"},
    {"CNPJ", nullptr, nullptr, "company lookup by CNPJ into CNPJ.TXT"},
};

void avisarModoIndisponivel(const QString& palavra) {
    platform::showMessage(
        QStringLiteral("O modo %1 não está disponível nesta versão do programa.").arg(palavra),
        platform::MessageIcon::Error);
    registrarFalha();
    encerrarPrograma();
}

}  // namespace

const Modo* procurarModo(const QString& palavra) {
    for (const Modo& modo : kModos) {
        if (palavra == QLatin1String(modo.palavra)) {
            return &modo;
        }
    }
    return nullptr;
}

void executarJob(const QString& palavra) {
    const Modo* modo = procurarModo(palavra);
    if (modo == nullptr || modo->job == nullptr) {
        avisarModoIndisponivel(palavra);
        return;
    }
    modo->job();
}

QWidget* criarJanelaDoModo(const QString& palavra) {
    const Modo* modo = procurarModo(palavra);
    if (modo == nullptr || modo->criarJanela == nullptr) {
        avisarModoIndisponivel(palavra);
        return nullptr;
    }
    return modo->criarJanela();
}

QString textoAjudaModos() {
    QString texto;
    for (const Modo& modo : kModos) {
        texto += QStringLiteral("  %1  %2\n")
                     .arg(QLatin1String(modo.palavra), -12)
                     .arg(QLatin1String(modo.ajuda));
    }
    return texto;
}
