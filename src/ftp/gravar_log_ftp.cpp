#include "ftp/gravar_log_ftp.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "base/erros.h"
#include "common/arquivos.h"
#include "common/texto.h"
#include "common/texto_ansi.h"
#include "ftp/carimbo_data_hora.h"
#include "platform/output_file.h"
#include "platform/replace_file.h"

namespace {

[[noreturn]] void falharLog(const QString& motivo) {
    throw ErroEntradaSaida(QStringLiteral("Erro de entrada/saída no arquivo %1: %2")
                               .arg(QLatin1String(kArquivoLogFtp), motivo));
}

// A log past one mebibyte is dropped, so the next line starts a new one.
void reiniciarSeGrande(const QString& caminho) {
    if (QFileInfo::exists(caminho) && tamanhoArquivo(caminho, QStringLiteral("Mb")) > 1) {
        if (!QFile::remove(caminho)) {
            falharLog(QStringLiteral("não foi possível apagar o log anterior"));
        }
    }
}

}  // namespace

void gravarLogFtp(const QString& texto) {
    const QString caminho = QLatin1String(kArquivoLogFtp);
    reiniciarSeGrande(caminho);
    // A symbolic link in the log's place is replaced, not appended through.
    QString motivo;
    QFile arquivo;
    if (!platform::openForAppending(arquivo, caminho, &motivo)) {
        falharLog(motivo);
    }
    const QString linha = aparado(texto).isEmpty() ? texto : dataHoraAtual() + u' ' + texto;
    const QByteArray bytes = codificarAnsi(linha) + kFimDeLinha;
    errno = 0;
    if (arquivo.write(bytes) != bytes.size()) {
        falharLog(errno != 0 ? platform::systemErrorText(errno) : arquivo.errorString());
    }
    arquivo.close();
}
