// Reading a large request: generates an INI file whose one section holds
// N keys (200,000 by default), plus S one-key numbered sections (none by
// default), and prints how long loading it and looking every key up take,
// best of a few rounds.
//
//   build/release/bench/common/bench_arquivo_ini [keys] [rounds] [sections]
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "common/arquivo_ini.h"

namespace {

// Keys run from chave0 to chave(N-1), the names main looks up, while sections count from DOC1.
// With chaves 2 and secoes 1 the text is [DADOS], chave0=valor numero 0, chave1=valor numero 1,
// then [DOC1] and nome=item 1.
QByteArray gerarRequisicao(int chaves, int secoes) {
    QByteArray texto = "[DADOS]\r\n";
    for (int i = 0; i < chaves; ++i) {
        texto +=
            "chave" + QByteArray::number(i) + "=valor numero " + QByteArray::number(i) + "\r\n";
    }
    for (int i = 1; i <= secoes; ++i) {
        texto +=
            "[DOC" + QByteArray::number(i) + "]\r\nnome=item " + QByteArray::number(i) + "\r\n";
    }
    return texto;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An argument that is not a number becomes 0 through toInt, not the default.
    const int chaves = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    const int rodadas = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    const int secoes = argc > 3 ? QByteArray(argv[3]).toInt() : 0;
    const QByteArray requisicao = gerarRequisicao(chaves, secoes);

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("requisicao.ini"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(requisicao) != requisicao.size()) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(caminho));
        return 1;
    }
    // Closing flushes QFile's buffer, so the loads below, which get only the path, find the whole
    // request on disk.
    arquivo.close();

    // -1 means no round measured yet; the first round replaces it and later ones keep the smaller
    // time.
    qint64 melhorCarga = -1;
    qint64 melhorBusca = -1;
    qsizetype encontrados = 0;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        const ArquivoIni ini = ArquivoIni::carregar(caminho);
        const qint64 carga = relogio.nsecsElapsed();
        relogio.restart();
        // Reset each round, so the printed checksum describes one round and does not grow with
        // rodadas.
        encontrados = 0;
        for (int i = 0; i < chaves; ++i) {
            // Adding up the sizes uses every lookup's result, so none can be optimised away.
            // Building the key string is part of the measured time.
            encontrados +=
                ini.ler(QStringLiteral("DADOS"), QStringLiteral("chave%1").arg(i)).size();
        }
        encontrados += ini.secoesNumeradas(QStringLiteral("DOC")).size();
        const qint64 busca = relogio.nsecsElapsed();
        melhorCarga = melhorCarga < 0 ? carga : qMin(melhorCarga, carga);
        melhorBusca = melhorBusca < 0 ? busca : qMin(melhorBusca, busca);
    }
    std::printf("request: %d keys in one section + %d numbered sections, %.1f MiB\n", chaves,
                secoes, static_cast<double>(requisicao.size()) / (1024.0 * 1024.0));
    std::printf("load (read + parse), best of %d: %.3f s\n", rodadas,
                static_cast<double>(melhorCarga) / 1e9);
    std::printf("every key looked up + numbered sections, best of %d: %.3f s\n", rodadas,
                static_cast<double>(melhorBusca) / 1e9);
    std::printf("(checksum %lld)\n", static_cast<long long>(encontrados));
    return 0;
}
