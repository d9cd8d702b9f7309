#include "reports/etiquetas_produto.h"

#include <QFile>

#include "base/erros.h"
#include "common/arquivos.h"
#include "common/encerramento.h"
#include "common/texto.h"
#include "common/texto_ansi.h"
#include "platform/message_box.h"
#include "reports/dtm_relato.h"
#include "reports/job_relatorio.h"
#include "reports/pedido_relatorio.h"
#include "ui/preview_window.h"

namespace {

const QString kLista = QStringLiteral("dados/etiqueta.txt");
const QString kSemLista = QStringLiteral("Não existe lista de etiquetas. Crie o arquivo novamente");

QString lerLista() {
    return decodificarAnsi(lerArquivoInteiro(kLista));
}

// The preview of the label template; the user prints or saves from it.
void mostrarEtiquetas(engine::Project& projeto, const ContextoJob& contexto) {
    const engine::Document documento = gerarDocumento(projeto);
    ui::PreviewOptions opcoes;
    opcoes.printer.printerName = contexto.lerConfiguracao(QStringLiteral("PRINTER"));
    ui::showPreview(documento, opcoes);
}

// The steps both modes share, with the reader of their line format.
void imprimirEtiquetas(const ContextoJob& contexto, const QString& prefixoErro,
                       void (*carregar)(engine::Dataset&, const QStringList&),
                       DadosEtiquetas& dados) {
    if (!pedidoExiste(kLista)) {
        platform::showMessage(kSemLista, platform::MessageIcon::Warning);
        registrarFalha();  // nothing was printed: the caller sees status 1
        encerrarPrograma();
        return;
    }
    executarJobRelatorio(prefixoErro, [&] {
        carregar(dados.etiquetas, linhasDaLista(lerLista()));
        mostrarEtiquetas(dados.projeto, contexto);
        if (!QFile::remove(kLista) && QFile::exists(kLista)) {
            throw ErroEntradaSaida(
                QStringLiteral("Não foi possível apagar o arquivo %1.").arg(kLista));
        }
    });
}

}  // namespace

DadosEtiquetas::DadosEtiquetas(engine::Dataset dataset, const char* arquivoRav)
    : etiquetas(std::move(dataset)), projeto(conexoes) {
    dtm_relato::publicar(conexoes, etiquetas);
    dtm_relato::definirModelo(projeto, arquivoRav);
}

QStringList linhasDaLista(const QString& texto) {
    QStringList linhas = texto.split(u'\n');
    if (linhas.last().isEmpty()) {
        linhas.removeLast();  // the break after the last line, or an empty file
    }
    for (QString& linha : linhas) {
        if (linha.endsWith(u'\r')) {
            linha.chop(1);
        }
    }
    return linhas;
}

void carregarCodBarra(engine::Dataset& cds_cod_barra, const QStringList& linhas) {
    cds_cod_barra.clear();
    const QString codigo = QStringLiteral("codigo");
    const QString descricao = QStringLiteral("descricao");
    for (const QString& linha : linhas) {
        cds_cod_barra.append();
        cds_cod_barra.setField(codigo, aparado(linha.mid(0, 15)));
        cds_cod_barra.setField(descricao, aparado(linha.mid(16, 35)));
        cds_cod_barra.post();
    }
}

void carregarCodRed(engine::Dataset& cds_cod_red, const QStringList& linhas) {
    cds_cod_red.clear();
    const QString codigo = QStringLiteral("codigo");
    const QString preco = QStringLiteral("preco");
    const QString descricao = QStringLiteral("descricao");
    for (const QString& linha : linhas) {
        cds_cod_red.append();
        cds_cod_red.setField(codigo, pegaCampo(linha, 0, u';'));
        cds_cod_red.setField(preco, pegaCampo(linha, 1, u';'));
        cds_cod_red.setField(descricao, pegaCampo(linha, 2, u';'));
        cds_cod_red.post();
    }
}

void imprimirCodBarra(const ContextoJob& contexto) {
    DadosEtiquetas dados(dtm_relato::cds_cod_barra(), dtm_relato::rvp_cod_barra);
    imprimirEtiquetas(contexto, QStringLiteral("Problemas ao gerar as etiquetas. "),
                      carregarCodBarra, dados);
}

void imprimirCodRed(const ContextoJob& contexto) {
    DadosEtiquetas dados(dtm_relato::cds_cod_red(), dtm_relato::rvp_cod_red);
    imprimirEtiquetas(contexto, QStringLiteral("Probelmas ao gerar as etiquetas. "), carregarCodRed,
                      dados);
}
