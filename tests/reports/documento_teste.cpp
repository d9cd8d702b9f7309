/*
 * Describes the document modes the tests compare against and puts the files a job needs into a
 * scratch folder. The template overload taking a mode forwards its file name to the one that
 * copies the file, and a one-colour logo can be added. A template that cannot be read or a logo
 * that cannot be written ends the whole test process through qFatal.
 */
#include "documento_teste.h"

#include <QColor>
#include <QFile>
#include <QImage>

// The prefixes are matched against the program's messages letter by letter, so their spelling has
// to follow the program's own text.
const ModoDocumento kModoPromissoria{"PROMISSORIA", "dados/promissoria.ini", "promissoria.xml",
                                     "dados/promissoria.pdf",
                                     "Probelmas ao imprimir a promissória. "};
const ModoDocumento kModoEndereco{"ENDERECO", "dados/endereco.ini", "endereco.xml",
                                  "dados/endereco.pdf", "Probelmas ao imprimir enderecos. "};
const ModoDocumento kModoCce{"CCE", "nfe/cce.ini", "cce.xml", "nfe/pdf/-CC-e.pdf",
                             "Probelmas ao gerar a carta de correção. "};
const ModoDocumento kModoCarne{"CARNE", "dados/carne.ini", "carne.xml", "saida/carnê 01.pdf",
                               "Probelmas ao imprimir o carnê. "};

void instalarModelo(const PastaTemporaria& pasta, const ModoDocumento& modo) {
    instalarModelo(pasta, QLatin1String(modo.modelo));
}

void instalarModelo(const PastaTemporaria& pasta, const QString& nome) {
    QFile modelo(QStringLiteral(RELATORIOS_SOURCE_DIR "/templates/") + nome);
    if (!modelo.open(QIODevice::ReadOnly)) {
        qFatal("default template %s missing", qPrintable(nome));
    }
    pasta.gravar(QStringLiteral("dados/") + nome, modelo.readAll());
}

void gravarLogo(const QString& caminho, const char* formato) {
    QImage logo(80, 30, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 160));
    if (!logo.save(caminho, formato)) {
        qFatal("cannot write logo %s", qPrintable(caminho));
    }
}
