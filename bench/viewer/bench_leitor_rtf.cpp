// Reading a large rich-text report: generates rich-edit output of N lines
// (20,000 by default) with accents as \'hh escapes, a bold and a coloured
// run on every line and a table row every T lines (50 by default; 0 none), and prints how long
// reading it into a document and laying that out take, best of a few rounds.
//
//   build/release/bench/viewer/bench_leitor_rtf [lines] [rounds] [T]
#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

#include "viewer/rtf/rtf_reader.h"

namespace {

QByteArray gerarRelatorio(int linhas, int intervaloTabela) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046{\\fonttbl{"
        "\\f0\\fnil\\fcharset0 "
        "Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Riched20 "
        "10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\f0\\fs23 ";
    for (int i = 0; i < linhas; ++i) {
        if (intervaloTabela > 0 && i % intervaloTabela == intervaloTabela - 1) {
            rtf += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Total\\cell " +
                   QByteArray::number(i) + "\\cell\\row\\pard\\f0\\fs23 ";
            continue;
        }
        rtf += QByteArray::number(i) +
               " Relat\\'f3rio de vendas: p\\'e3o, a\\'e7\\'facar, caf\\'e9 " +
               "{\\b negrito} {\\cf1 vermelho} 1.234,56\\par\r\n";
    }
    return rtf + "}\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    const int linhas = argc > 1 ? atoi(argv[1]) : 20000;
    const int rodadas = argc > 2 ? atoi(argv[2]) : 3;
    const int intervaloTabela = argc > 3 ? atoi(argv[3]) : 50;
    const QByteArray rtf = gerarRelatorio(linhas, intervaloTabela);
    qint64 melhorLeitura = -1;
    qint64 melhorLayout = -1;
    for (int i = 0; i < rodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const auto documento = lerRtf(rtf);
        const qint64 leitura = relogio.elapsed();
        relogio.restart();
        documento->setTextWidth(800);
        (void)documento->pageCount();
        const qint64 layout = relogio.elapsed();
        melhorLeitura = melhorLeitura < 0 ? leitura : qMin(melhorLeitura, leitura);
        melhorLayout = melhorLayout < 0 ? layout : qMin(melhorLayout, layout);
    }
    std::printf("%d lines, %.1f MiB of rich text: read %lld ms, layout %lld ms (best of %d)\n",
                linhas, static_cast<double>(rtf.size()) / 1048576.0,
                static_cast<long long>(melhorLeitura), static_cast<long long>(melhorLayout),
                rodadas);
    return 0;
}
