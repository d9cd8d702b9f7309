/*
 * Derives the PDF's name from the report's path and tells whether two paths mean the same report.
 * Both name functions split the path at the same point, right after the last folder separator.
 */
#include "viewer/core/nome_pdf_relatorio.h"

#include <QFileInfo>

#include "common/texto.h"
#include "platform/local_path.h"

namespace {

// Length of the folder part, its final separator included.
qsizetype tamanhoPasta(const QString& arquivo) {
    // i counts characters rather than being an index: "dados/vendas.txt" gives 6, and a bare file
    // name gives 0.
    for (qsizetype i = arquivo.size(); i > 0; --i) {
        if (platform::isFolderSeparator(arquivo[i - 1])) {
            return i;
        }
    }
    return 0;
}

}  // namespace

QString nomeBaseRelatorio(const QString& arquivo) {
    return pegaCampo(maiusculasAscii(arquivo.mid(tamanhoPasta(arquivo))), 0, u'.');
}

QString nomePdfExterno(const QString& arquivo) {
    QString pasta = arquivo.left(tamanhoPasta(arquivo));
    if (platform::fileNamesIgnoreLetterCase()) {
        pasta = maiusculasAscii(pasta);
    }
    return pasta + nomeBaseRelatorio(arquivo) + QStringLiteral(".PDF");
}

bool mesmoArquivoRelatorio(const QString& a, const QString& b) {
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    // canonicalFilePath is empty for a missing file, so without the exists() tests two missing
    // files would compare equal.
    if (infoA.exists() && infoB.exists() &&
        infoA.canonicalFilePath() == infoB.canonicalFilePath()) {
        return true;  // one file under two names (a link)
    }
    return maiusculasAscii(infoA.absoluteFilePath()) == maiusculasAscii(infoB.absoluteFilePath());
}
