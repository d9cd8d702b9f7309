/*
 * Builds the inputs of engine tests and reads their results back as plain strings. Band XML is
 * wrapped into a whole report and parsed, and rows of strings become a dataset of text fields. On
 * the way out, page items are read with their page marks replaced, and a PDF goes through an
 * external program whose output is cut into pages.
 */
#include "motor_teste.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "engine/template_loader.h"

namespace teste {

namespace {

// pagina counts from 0, so the first page prints as 1.
QString textoDoItem(const engine::Document& documento, int pagina, const engine::PageItem& item) {
    QString texto = item.text;
    texto.replace(engine::kPageNumberMark, QString::number(pagina + 1));
    texto.replace(engine::kPageCountMark, QString::number(documento.pageCount()));
    return texto;
}

}  // namespace

QByteArray xmlModelo(const QString& corpo) {
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"teste\">\n") +
            corpo + QStringLiteral("\n</report>\n"))
        .toUtf8();
}

engine::Template modelo(const QString& corpo) {
    return engine::parseTemplate(xmlModelo(corpo), QStringLiteral("teste.xml"));
}

// A field given as "n:10" gets name n and width 10; without a colon the width is 0. A record may
// have fewer values than there are fields but not more, as values are matched to definicoes by
// position.
engine::Dataset dados(const QString& nome, const QStringList& campos,
                      const std::vector<QStringList>& registros) {
    std::vector<engine::FieldDef> definicoes;
    for (const QString& campo : campos) {
        const QStringList partes = campo.split(u':');
        definicoes.push_back(
            {partes[0], engine::FieldType::Text, partes.size() > 1 ? partes[1].toInt() : 0});
    }
    engine::Dataset dataset(nome, definicoes);
    for (const QStringList& registro : registros) {
        dataset.append();
        for (int i = 0; i < registro.size(); ++i) {
            dataset.setField(definicoes[i].name, registro[i]);
        }
        dataset.post();
    }
    return dataset;
}

QStringList textos(const engine::Document& documento, int pagina) {
    QStringList resultado;
    for (const engine::PageItem& item : documento.pages.at(pagina).items) {
        if (item.kind == engine::ItemKind::Text || item.kind == engine::ItemKind::PageText) {
            resultado << textoDoItem(documento, pagina, item);
        }
    }
    return resultado;
}

std::vector<engine::PageItem> itensComTexto(const engine::Document& documento, int pagina,
                                            const QString& texto) {
    std::vector<engine::PageItem> resultado;
    for (const engine::PageItem& item : documento.pages.at(pagina).items) {
        if ((item.kind == engine::ItemKind::Text || item.kind == engine::ItemKind::PageText) &&
            textoDoItem(documento, pagina, item) == texto) {
            resultado.push_back(item);
        }
    }
    return resultado;
}

Saida executar(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    // Also false when the program cannot start; the default Saida then has status -1 and no text.
    if (!processo.waitForFinished(60000)) {
        return {};
    }
    return {processo.exitCode(), QString::fromUtf8(processo.readAll())};
}

QStringList textoPdf(const QString& caminho) {
    const Saida saida = executar(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so two pages split into three parts and the blank
    // last one is dropped. Empty output gives an empty list.
    QStringList paginas = saida.texto.split(u'\f');
    if (!paginas.isEmpty() && paginas.back().trimmed().isEmpty()) {
        paginas.removeLast();
    }
    return paginas;
}

}  // namespace teste
