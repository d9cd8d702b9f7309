#include "reports/etiquetas_produto.h"

#include <QFile>

#include "common/argumentos.h"
#include "common/configuracao.h"
#include "common/diversos.h"
#include "common/encerramento.h"
#include "common/erros.h"
#include "common/texto_ansi.h"
#include "platform/message_box.h"
#include "reports/dtm_relato.h"
#include "reports/engine/preview_window.h"
#include "reports/job_relatorio.h"
#include "reports/pedido_relatorio.h"

namespace {

const QString kLista = QStringLiteral("dados/etiqueta.txt");
const QString kSemLista = QStringLiteral("Não existe lista de etiquetas. Crie o arquivo novamente");

QString lerLista() {
    QFile arquivo(kLista);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                   .arg(kLista, arquivo.errorString()));
    }
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                   .arg(kLista, arquivo.errorString()));
    }
    return decodificarAnsi(bytes);
}

// The preview of the label template; the user prints or saves from it.
void mostrarEtiquetas(engine::Project& projeto) {
    const engine::Document documento = projeto.executeToDocument();
    engine::PreviewOptions opcoes;
    opcoes.printer.printerName = lerConfiguracao(QStringLiteral("PRINTER"));
    engine::showPreview(documento, opcoes);
}

// The steps both modes share, with the reader of their line format.
void imprimirEtiquetas(const QString& prefixoErro, void (*carregar)(const QStringList&),
                       engine::Project& projeto) {
    if (!pedidoExiste(kLista)) {
        platform::showMessage(kSemLista, platform::MessageIcon::Warning);
        registrarFalha();  // nothing was printed: the caller sees status 1
        encerrarPrograma();
        return;
    }
    executarJobRelatorio(prefixoErro, [carregar, &projeto] {
        carregar(linhasDaLista(lerLista()));
        mostrarEtiquetas(projeto);
        if (!QFile::remove(kLista) && QFile::exists(kLista)) {
            throw ErroEntradaSaida(
                QStringLiteral("Não foi possível apagar o arquivo %1.").arg(kLista));
        }
    });
}

}  // namespace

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

void carregarCodBarra(const QStringList& linhas) {
    engine::Dataset& cds_cod_barra = dtm_relato().cds_cod_barra;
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

void carregarCodRed(const QStringList& linhas) {
    engine::Dataset& cds_cod_red = dtm_relato().cds_cod_red;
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

void imprimirCodBarra() {
    imprimirEtiquetas(QStringLiteral("Problemas ao gerar as etiquetas. "), carregarCodBarra,
                      dtm_relato().rvp_cod_barra);
}

void imprimirCodRed() {
    imprimirEtiquetas(QStringLiteral("Probelmas ao gerar as etiquetas. "), carregarCodRed,
                      dtm_relato().rvp_cod_red);
}
