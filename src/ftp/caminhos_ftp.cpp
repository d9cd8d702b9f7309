/*
 * Joins remote paths without checking the parts; recusarArgumentosFtp must accept the arguments
 * before a path is used.
 */
#include "ftp/caminhos_ftp.h"

#include <QFileInfo>

QString pastaCliente(const QString& cnpj) {
    return QStringLiteral("/www/ftpclientes/") + cnpj;
}

QString nomeArquivoRemoto(const QString& arquivo) {
    return QFileInfo(arquivo).fileName();
}

QString caminhoRemoto(const QString& pasta, const QString& nome) {
    return pasta + u'/' + nome;
}
