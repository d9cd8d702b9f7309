#include "ftp/caminhos_ftp.h"

#include <QFileInfo>

QString pastaCliente(const QString& cnpj) {
    return QStringLiteral("/www/ftpclientes/") + cnpj;
}

QString nomeArquivoRemoto(const QString& arquivo) {
    return QFileInfo(arquivo).fileName();
}

QString nomeArquivoMd5Ftp(const QString& arquivo) {
    const QString nome =
        arquivo.left(qMax<qsizetype>(0, arquivo.size() - 4)) + QStringLiteral(".md5");
    qsizetype corte = -1;
    for (const QChar separador : {u'\\', u':', u'/'}) {
        corte = qMax(corte, nome.lastIndexOf(separador));
    }
    return nome.mid(corte + 1);
}

QString caminhoRemoto(const QString& pasta, const QString& nome) {
    return pasta + u'/' + nome;
}
