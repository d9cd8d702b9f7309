/*
 * Prints product labels from a text list through the report preview, for two line formats. Each
 * job builds its DadosEtiquetas, then a shared routine checks that the list exists and, inside
 * executarJobRelatorio, fills the dataset line by line through the reader it was given, shows the
 * preview and deletes the list. Deletion comes last, so an error in an earlier step leaves the
 * list in place for another run.
 */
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
    // The pages are filled again from projeto while they are shown, so the project and its dataset
    // must stay alive and unchanged until showPreview returns.
    const engine::PagedReport paginas = gerarPaginas(projeto);
    ui::PreviewOptions opcoes;
    opcoes.printer.printerName = contexto.lerConfiguracao(QStringLiteral("PRINTER"));
    ui::showPreview(paginas, opcoes);
}

// The steps both modes share, with the reader of their line format.
void imprimirEtiquetas(const ContextoJob& contexto, const QString& prefixoErro,
                       void (*anexar)(engine::Dataset&, QStringView), DadosEtiquetas& dados) {
    // This path never reaches executarJobRelatorio, so it has to end the program itself.
    if (!pedidoExiste(kLista)) {
        platform::showMessage(kSemLista, platform::MessageIcon::Warning);
        registrarFalha();  // nothing was printed: the caller sees status 1
        encerrarPrograma();
        return;
    }
    executarJobRelatorio(prefixoErro, [&] {
        dados.etiquetas.clear();
        // The string from lerLista is a temporary that lives until percorrerLinhas returns; the
        // views point into it, so anexar must copy whatever it keeps.
        percorrerLinhas(lerLista(),
                        [&dados, anexar](QStringView linha) { anexar(dados.etiquetas, linha); });
        mostrarEtiquetas(dados.projeto, contexto);
        // A list that is already gone counts as deleted. One that remains is an error, because the
        // next run would find it and print the same labels again.
        if (!QFile::remove(kLista) && QFile::exists(kLista)) {
            throw ErroEntradaSaida(
                QStringLiteral("Não foi possível apagar o arquivo %1.").arg(kLista));
        }
    });
}

}  // namespace

// What is published is the member etiquetas, since the parameter dataset has been moved from by
// then.
DadosEtiquetas::DadosEtiquetas(engine::Dataset dataset, const char* arquivoRav)
    : etiquetas(std::move(dataset)), projeto(conexoes) {
    dtm_relato::publicar(conexoes, etiquetas);
    dtm_relato::definirModelo(projeto, arquivoRav);
}

QStringList linhasDaLista(const QString& texto) {
    QStringList linhas;
    percorrerLinhas(texto, [&linhas](QStringView linha) { linhas.append(linha.toString()); });
    return linhas;
}

// "a\r\n\r\nb\n" yields "a", "" and "b": the last break moves inicio to the end of the text, which
// stops the loop. An empty text yields no line.
void percorrerLinhas(QStringView texto, const std::function<void(QStringView)>& porLinha) {
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf(u'\n', inicio);
        // Taken while fim can still be negative, which is the only sign that the last line has no
        // break.
        const qsizetype proximo = fim < 0 ? texto.size() : fim + 1;
        if (fim < 0) {
            fim = texto.size();
        }
        QStringView linha = texto.mid(inicio, fim - inicio);
        if (linha.endsWith(u'\r')) {
            linha.chop(1);
        }
        porLinha(linha);
        inicio = proximo;
    }
}

// A short line is accepted: mid past the end gives an empty view, so a line of 10 characters
// yields a code and an empty description.
void anexarCodBarra(engine::Dataset& cds_cod_barra, QStringView linha) {
    static const QString codigo = QStringLiteral("codigo");
    static const QString descricao = QStringLiteral("descricao");
    cds_cod_barra.append();
    cds_cod_barra.setField(codigo, aparado(linha.mid(0, 15).toString()));
    cds_cod_barra.setField(descricao, aparado(linha.mid(16, 35).toString()));
    cds_cod_barra.post();
}

// The price stays text, with no number conversion, and the fields are not trimmed here as they are
// in anexarCodBarra.
void anexarCodRed(engine::Dataset& cds_cod_red, QStringView linha) {
    static const QString codigo = QStringLiteral("codigo");
    static const QString preco = QStringLiteral("preco");
    static const QString descricao = QStringLiteral("descricao");
    const QString texto = linha.toString();
    cds_cod_red.append();
    cds_cod_red.setField(codigo, pegaCampo(texto, 0, u';'));
    cds_cod_red.setField(preco, pegaCampo(texto, 1, u';'));
    cds_cod_red.setField(descricao, pegaCampo(texto, 2, u';'));
    cds_cod_red.post();
}

void carregarCodBarra(engine::Dataset& cds_cod_barra, const QStringList& linhas) {
    cds_cod_barra.clear();
    for (const QString& linha : linhas) {
        anexarCodBarra(cds_cod_barra, linha);
    }
}

void carregarCodRed(engine::Dataset& cds_cod_red, const QStringList& linhas) {
    cds_cod_red.clear();
    for (const QString& linha : linhas) {
        anexarCodRed(cds_cod_red, linha);
    }
}

void imprimirCodBarra(const ContextoJob& contexto) {
    DadosEtiquetas dados(dtm_relato::cds_cod_barra(), dtm_relato::rvp_cod_barra);
    imprimirEtiquetas(contexto, QStringLiteral("Problemas ao gerar as etiquetas. "), anexarCodBarra,
                      dados);
}

void imprimirCodRed(const ContextoJob& contexto) {
    DadosEtiquetas dados(dtm_relato::cds_cod_red(), dtm_relato::rvp_cod_red);
    imprimirEtiquetas(contexto, QStringLiteral("Probelmas ao gerar as etiquetas. "), anexarCodRed,
                      dados);
}
