/*
 * Turns the request file into the PDF of a correction letter. The table kChaves drives the
 * reading: carregarCce walks it, changes each value as its row says and keeps the results in
 * DadosCce, and imprimirCce then hands them to the project as parameters. After rendering, the
 * request is backed up, removed, and the PDF opened, in that order.
 */
#include "reports/cce.h"

#include <QFile>
#include <QFileInfo>

#include "base/erros.h"
#include "common/arquivo_ini.h"
#include "common/encerramento.h"
#include "common/texto.h"
#include "platform/document_opener.h"
#include "platform/message_box.h"
#include "platform/replace_file.h"
#include "reports/dtm_relato.h"
#include "reports/job_relatorio.h"
#include "reports/logo_empresa.h"
#include "reports/pedido_relatorio.h"

namespace {

const QString kPedido = QStringLiteral("nfe/cce.ini");
const QString kCopia = QStringLiteral("nfe/cce.bak");
const QString kPastaPdf = QStringLiteral("nfe/pdf/");
const QString kPrefixoErro = QStringLiteral("Probelmas ao gerar a carta de correção. ");

// What happens to a value between the request and the template: nothing, upper case, or the line
// break conversion.
enum class Mudanca { nenhuma, maiusculas, quebraLinhas };

// One row of the table: where a value is read, the parameter it fills and the change it gets on
// the way. For example nome_emitente of EMITENTE is upper-cased and becomes Nome_emitente.
struct Chave {
    const char* secao;
    const char* chave;
    const char* parametro;  // as the template names it, mixed case and all
    Mudanca mudanca;
};

using enum Mudanca;

// In the order the keys are read and the parameters set.
constexpr Chave kChaves[] = {
    {"EMITENTE", "nome_emitente", "Nome_emitente", maiusculas},
    {"EMITENTE", "cnpj_emitente", "CNPJ_EMITENTE", nenhuma},
    {"EMITENTE", "ie_emitente", "IE_emitente", nenhuma},
    {"EMITENTE", "endereco_emitente", "ENDERECO_emitente", nenhuma},
    {"EMITENTE", "bairro_emitente", "BAIRRO_emitente", nenhuma},
    {"EMITENTE", "cidade_emitente", "CIDADE_emitente", nenhuma},
    {"EMITENTE", "cep_emitente", "CEP_emitente", nenhuma},
    {"EMITENTE", "uf_emitente", "UF_emitente", nenhuma},
    {"DESTINATARIO", "nome_destinatario", "Nome_destinatario", maiusculas},
    {"DESTINATARIO", "cnpj_destinatario", "CNPJ_destinatario", nenhuma},
    {"DESTINATARIO", "ie_destinatario", "IE_destinatario", nenhuma},
    {"DESTINATARIO", "endereco_destinatario", "ENDERECO_destinatario", nenhuma},
    {"DESTINATARIO", "bairro_destinatario", "BAIRRO_destinatario", nenhuma},
    {"DESTINATARIO", "cidade_destinatario", "CIDADE_destinatario", nenhuma},
    {"DESTINATARIO", "cep_destinatario", "CEP_destinatario", nenhuma},
    {"DESTINATARIO", "uf_destinatario", "UF_destinatario", nenhuma},
    {"NFE", "chave_nfe", "chave_nfe", nenhuma},
    {"NFE", "numero_nfe", "numero_nfe", nenhuma},
    {"NFE", "data_nfe", "data_nfe", nenhuma},
    {"NFE", "serie_nfe", "serie_nfe", nenhuma},
    {"NFE", "valor_nfe", "valor_nfe", nenhuma},
    {"CCE", "data_cce", "data_cce", nenhuma},
    {"CCE", "protocolo_cce", "protocolo_cce", nenhuma},
    {"CCE", "id_cce", "id_cce", nenhuma},
    {"CCE", "versao_cce", "versao_cce", nenhuma},
    {"CCE", "lote_correcao", "lote_correcao", nenhuma},
    {"CCE", "orgao_correcao", "orgao_correcao", nenhuma},
    {"CCE", "ambiente_correcao", "ambiente_correcao", nenhuma},
    {"CCE", "seq_correcao", "seq_correcao", nenhuma},
    {"CCE", "desc_correcao", "desc_correcao", quebraLinhas},
};

QString mudar(const QString& valor, Mudanca mudanca) {
    switch (mudanca) {
        case maiusculas:
            return maiusculasImpressas(valor);
        case quebraLinhas:
            // The leading :: reaches the global function; inside this namespace the plain name
            // means the enumerator brought in by using enum.
            return ::quebraLinhas(valor);
        case nenhuma:
            break;
    }
    return valor;
}

// The access key names a file inside nfe/pdf/: a key that would leave that
// folder (separators, a drive, control characters) is refused.
QString caminhoPdf(const QString& chaveNfe) {
    // The key comes from the request, so it is checked before it becomes part of a path: "12/34"
    // throws, while "1234" gives nfe/pdf/1234-CC-e.pdf. An empty key passes and gives
    // nfe/pdf/-CC-e.pdf.
    for (const QChar c : chaveNfe) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) {
            throw Erro(
                QStringLiteral("Chave da NF-e inválida para nome de arquivo: %1").arg(chaveNfe));
        }
    }
    return kPastaPdf + chaveNfe + QStringLiteral("-CC-e.pdf");
}

// Deletes the converted logo when the job leaves, whatever the outcome.
struct ApagarLogoConvertido {
    ApagarLogoConvertido() = default;
    // Not copyable, so a single object is responsible for the deletion.
    ApagarLogoConvertido(const ApagarLogoConvertido&) = delete;
    ApagarLogoConvertido& operator=(const ApagarLogoConvertido&) = delete;
    ~ApagarLogoConvertido() { apagarSemFalhar(QString::fromLatin1(kLogoConvertido)); }
};

// The first request ever printed stays as the backup; a failed copy is
// ignored. A link in the backup's place is no backup: it is replaced.
void guardarCopiaDoPedido() {
    const QFileInfo copia(kCopia);
    // exists() follows links, so a link whose target is there counts as existing; isSymLink() is
    // what catches that case. A plain file already in place is left untouched.
    if (!copia.exists() || copia.isSymLink()) {
        QString ignorado;
        platform::copyFile(kPedido, kCopia, &ignorado);
    }
}

}  // namespace

// The logo is the only dataset published here; the letter's text travels as parameters.
DadosCce::DadosCce() : cds_logo(dtm_relato::cds_logo()), rvp_cce(conexoes) {
    dtm_relato::publicar(conexoes, cds_logo);
    dtm_relato::definirModelo(rvp_cce, dtm_relato::rvp_cce);
}

void carregarCce(DadosCce& dados) {
    const ArquivoIni ini = lerPedidoIni(kPedido);
    // Emptied first, so that a second load replaces the values instead of doubling them.
    dados.parametros.clear();
    for (const Chave& chave : kChaves) {
        const QString valor = ini.ler(QLatin1String(chave.secao), QLatin1String(chave.chave));
        dados.parametros.emplace_back(QLatin1String(chave.parametro), mudar(valor, chave.mudanca));
    }
    // Read apart from the table, which already holds this key as a parameter, so that the file
    // name does not depend on searching the list.
    dados.chaveNfe = ini.ler(QStringLiteral("NFE"), QStringLiteral("chave_nfe"));
    dados.logoEmpresa = ini.ler(QStringLiteral("LOGO"), QStringLiteral("logo_empresa"));
}

void imprimirCce(const ContextoJob& /*contexto*/) {
    // Handled before executarJobRelatorio, so this message is shown without kPrefixoErro; the
    // failure is registered before the program is told to end.
    if (!pedidoExiste(kPedido)) {
        platform::showMessage(
            QStringLiteral("Não existe arquivo de Carta de correção. Crie o arquivo novamente"),
            platform::MessageIcon::Error);
        registrarFalha();
        encerrarPrograma();
        return;
    }
    executarJobRelatorio(kPrefixoErro, [] {
        DadosCce dados;
        carregarCce(dados);
        for (const auto& [nome, valor] : dados.parametros) {
            dados.rvp_cce.setParameter(nome, valor);
        }
        carregarLogoEmpresa(dados.cds_logo, dados.logoEmpresa, ComparacaoBmp::exata);
        // Built before the path check and the rendering, so that an exception from either still
        // deletes the converted logo. On success it goes when the function ends, after the PDF has
        // been rendered and opened.
        const ApagarLogoConvertido apagarLogo;
        const QString saida = caminhoPdf(dados.chaveNfe);
        gerarPdf(dados.rvp_cce, saida);
        // Must come before the removal, since the copy is made from the request itself.
        guardarCopiaDoPedido();
        QFile::remove(kPedido);
        platform::openDocument(saida);
    });
}
