/*
 * File helpers over one temporary folder, with every relative path resolved by caminho(). Writing
 * goes through gravar(), which stops the test program on failure, while reading a file that is not
 * there is no error.
 */
#include "support/pasta_temporaria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/texto_ansi.h"

PastaTemporaria::PastaTemporaria()
    : dir_(QDir::tempPath() + QStringLiteral("/relatorios-XXXXXX")) {}

QString PastaTemporaria::caminho(const QString& relativo) const {
    // Without a relative path, the folder itself.
    return relativo.isEmpty() ? dir_.path() : dir_.filePath(relativo);
}

void PastaTemporaria::gravar(const QString& relativo, const QByteArray& bytes) const {
    const QString destino = caminho(relativo);
    QDir().mkpath(QFileInfo(destino).path());
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(bytes) != bytes.size()) {
        qFatal("cannot write test file %s", qPrintable(destino));
    }
}

void PastaTemporaria::gravarAnsi(const QString& relativo, const QString& texto) const {
    QString comCrLf = texto;
    // Line ends are first brought down to LF; otherwise an existing CR LF would become CR CR LF.
    // "a\r\nb\n" ends as "a\r\nb\r\n".
    comCrLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    comCrLf.replace(u'\n', QStringLiteral("\r\n"));
    gravar(relativo, codificarAnsi(comCrLf));
}

QByteArray PastaTemporaria::ler(const QString& relativo) const {
    QFile arquivo(caminho(relativo));
    // A missing file and an empty one both give an empty array; existe() tells them apart.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

bool PastaTemporaria::existe(const QString& relativo) const {
    return QFileInfo::exists(caminho(relativo));
}

void PastaTemporaria::criarPasta(const QString& relativo) const {
    QDir().mkpath(caminho(relativo));
}
