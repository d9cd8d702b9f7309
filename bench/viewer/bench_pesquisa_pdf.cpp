// Searching a PDF report from the viewer's search panel: how long the
// window is kept from answering. Runs Qt's search model over every page at
// once (what the panel did before: the window waits for all of it) and the
// panel's own search in slices on the event loop, while a 1 ms timer
// records the longest gap between its ticks (the longest time the window
// could not paint or take a key). Prints hits, time to the first hits, the
// whole search and the longest gap, best of a few rounds.
//
//   build/release/bench/viewer/bench_pesquisa_pdf report.pdf text [rounds]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPdfSearchModel>
#include <QTimer>
#include <cstdio>

#include "viewer/pesquisa_pdf.h"

namespace {

struct Medida {
    int achados = 0;
    qint64 primeiros = -1;  // ms to the first hits
    qint64 total = 0;       // ms to the end
    qint64 maiorPausa = 0;  // ms, the longest the event loop was held
};

Medida modeloDoQt(QPdfDocument& documento, const QString& texto) {
    Medida medida;
    QElapsedTimer relogio;
    relogio.start();
    QPdfSearchModel modelo;
    modelo.setDocument(&documento);
    modelo.setSearchString(texto);
    for (int pagina = 0; pagina < documento.pageCount(); ++pagina) {
        medida.achados += static_cast<int>(modelo.resultsOnPage(pagina).size());
    }
    medida.total = medida.primeiros = medida.maiorPausa = relogio.elapsed();
    return medida;
}

Medida pesquisaEmFatias(QPdfDocument& documento, const QString& texto) {
    Medida medida;
    PesquisaPdf pesquisa;
    QElapsedTimer relogio;
    QElapsedTimer desdeOTique;
    QTimer tique;
    tique.setInterval(1);
    QObject::connect(&tique, &QTimer::timeout,
                     [&] { medida.maiorPausa = qMax(medida.maiorPausa, desdeOTique.restart()); });
    QObject::connect(&pesquisa, &PesquisaPdf::encontrados, [&](const QList<AchadoPdf>& achados) {
        if (medida.primeiros < 0) {
            medida.primeiros = relogio.elapsed();
        }
        medida.achados += static_cast<int>(achados.size());
    });
    bool fim = false;
    QObject::connect(&pesquisa, &PesquisaPdf::concluida, [&] { fim = true; });
    relogio.start();
    desdeOTique.start();
    tique.start();
    pesquisa.iniciar(&documento, texto);
    while (!fim) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    medida.total = relogio.elapsed();
    return medida;
}

void imprimir(const char* nome, const Medida& medida) {
    std::printf("%-28s %5d hits  first %5lld ms  all %6lld ms  window held at most %5lld ms\n",
                nome, medida.achados, static_cast<long long>(medida.primeiros),
                static_cast<long long>(medida.total), static_cast<long long>(medida.maiorPausa));
}

Medida melhor(const Medida& a, const Medida& b) {
    return a.total <= b.total
               ? Medida{a.achados, a.primeiros, a.total, qMin(a.maiorPausa, b.maiorPausa)}
               : Medida{b.achados, b.primeiros, b.total, qMin(a.maiorPausa, b.maiorPausa)};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_pesquisa_pdf report.pdf text [rounds]\n");
        return 2;
    }
    QPdfDocument documento;
    if (documento.load(QString::fromLocal8Bit(argv[1])) != QPdfDocument::Error::None) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString texto = QString::fromLocal8Bit(argv[2]);
    const int rodadas = argc > 3 ? atoi(argv[3]) : 3;
    Medida qt = modeloDoQt(documento, texto);
    Medida fatias = pesquisaEmFatias(documento, texto);
    for (int i = 1; i < rodadas; ++i) {
        qt = melhor(qt, modeloDoQt(documento, texto));
        fatias = melhor(fatias, pesquisaEmFatias(documento, texto));
    }
    std::printf("%s: %d pages, \"%s\", best of %d\n", argv[1],
                static_cast<int>(documento.pageCount()), argv[2], rodadas);
    imprimir("Qt's model, all at once", qt);
    imprimir("the panel's search, slices", fatias);
    return 0;
}
