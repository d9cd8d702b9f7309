#include "launcher/tabela_modos.h"

#include "cnpj/f_cnpjpesq.h"
#include "common/encerramento.h"
#include "common/texto.h"
#include "email/enviar_email_ini.h"
#include "ftp/frm_ftp.h"
#include "launcher/disco.h"
#include "reports/carne.h"
#include "reports/cce.h"
#include "reports/endereco.h"
#include "reports/etiquetas_produto.h"
#include "reports/orcamento.h"
#include "reports/promissoria.h"
#include "reports/promocao.h"
#include "sms/frm_sms.h"
#include "viewer/frm_view_rel.h"
#include "viewer/gerar_pdf_relatorio.h"

namespace {

using enum JanelaModo;

// In the caller's order; the dispatcher and the known-mode list follow it.
const Modo kModos[] = {
    {"COD_BARRA", "Impressão de etiquetas.", Espera, imprimirCodBarra, nullptr,
     "product labels with bar codes, previewed"},
    {"COD_RED", "Impressão de etiquetas.", Espera, imprimirCodRed, nullptr,
     "product labels with price, previewed"},
    {"CCE", "Impressão de Carta de Correção.", Espera, imprimirCce, nullptr,
     "correction letter of an NF-e to nfe\\pdf"},
    {"PROMISSORIA", "Impressão de promissórias.", Espera, imprimirPromissoria, nullptr,
     "promissory notes to dados\\promissoria.pdf"},
    {"RELATORIO", nullptr, PropriaOuEspera, gerarPdfRelatorio, criarJanelaVisor,
     "text or PDF report viewer; argument 3 \"P\": PDF only"},
    {"ORCAMENTO", "Geração de orçamentos.", Espera, gerarOrcamento, nullptr,
     "sales quote to dav\\, opened or e-mailed"},
    {"EMAIL", nullptr, Espera, enviarEmailIni, nullptr, "one e-mail from dados\\email.ini",
     /*mensagemAlta=*/true},
    {"PROMOCAO", "Impressão de etiquetas de promoção.", Espera, despacharPromocao, nullptr,
     "promotion posters; argument 2 \"PROCON\" for the variant"},
    {"FTP", nullptr, Propria, nullptr, criarJanelaFtp,
     "upload a file and its MD5 to the FTP server"},
    {"DISCO", nullptr, Espera, gravarTipoDisco, nullptr,
     "type of the drive named by argument 2, into RET.TXT"},
    {"PDF", nullptr, Espera, nullptr, nullptr,
     "known keyword without a job: the waiting window stays open"},
    {"CARNE", nullptr, Espera, imprimirCarne, nullptr,
     "instalment booklet to the path in argument 2"},
    {"ENDERECO", "Impressão de ENDERECOS.", Espera, imprimirEndereco, nullptr,
     "address labels to dados\\endereco.pdf", false, ",",
     [] { return std::shared_ptr<void>(prepararEndereco()); }},
    {"SMS", nullptr, Propria, nullptr, criarJanelaSms,
     "SMS batch from dados\\sms.ini through a GSM modem"},
    // The caller's list has a blank before this keyword; it is kept.
    {"CNPJ", nullptr, PropriaMaisEspera, nullptr, criarJanelaCnpj,
     "company lookup by CNPJ into CNPJ.TXT", false, ", "},
};

// The separator belongs to the row being added and is skipped while the list is empty. The rows
// FTP and SMS alone would give "FTP,SMS"; the full list ends in "SMS, CNPJ" because the CNPJ row
// brings its own ", ".
QString juntarPalavras(bool (*incluir)(const Modo&)) {
    QString lista;
    for (const Modo& modo : kModos) {
        if (incluir(modo)) {
            if (!lista.isEmpty()) {
                lista += QString::fromUtf8(modo.separadorNaLista);
            }
            lista += QLatin1String(modo.palavra);
        }
    }
    return lista;
}

// This is a substring test, not a keyword test: "COD" is found in "COD_BARRA,COD_RED". The empty
// text needs its own check because contains() finds it in every string.
bool pedacoNaoVazio(const QString& lista, const QString& palavra) {
    return !palavra.isEmpty() && lista.contains(palavra);
}

}  // namespace

// Matches the whole keyword, so "FT" gives nullptr here although pedacoDeModoComJanela accepts it.
// The pointer refers to the static table: it stays valid for the whole run and must not be
// deleted.
const Modo* procurarModo(const QString& palavra) {
    for (const Modo& modo : kModos) {
        if (palavra == QLatin1String(modo.palavra)) {
            return &modo;
        }
    }
    return nullptr;
}

QString normalizarModo(const QString& texto) {
    return maiusculasAscii(aparado(texto));
}

bool modoConhecido(const QString& palavra) {
    // Built on the first call and kept; the rows are constant, so the list cannot go stale.
    static const QString lista = juntarPalavras([](const Modo&) { return true; });
    return pedacoNaoVazio(lista, palavra);
}

bool pedacoDeModoComJanela(const QString& palavra) {
    // PropriaMaisEspera is left out on purpose of the list: janelasDoModo then adds the waiting
    // window after CNPJ's own. RELATORIO is in it, so with argument 3 "P" the waiting window is
    // not added twice.
    static const QString lista = juntarPalavras(
        [](const Modo& modo) { return modo.janela == Propria || modo.janela == PropriaOuEspera; });
    return pedacoNaoVazio(lista, palavra);
}

QString textoAjudaModos() {
    QString texto;
    for (const Modo& modo : kModos) {
        // The width -12 pads on the right to align the help column: "FTP" is followed by nine
        // blanks. A longer keyword would not be cut, only push its help text out of line.
        texto += QStringLiteral("  %1  %2\n")
                     .arg(QLatin1String(modo.palavra), -12)
                     .arg(QLatin1String(modo.ajuda));
    }
    return texto;
}
