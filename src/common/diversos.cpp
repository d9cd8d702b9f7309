/*
 * Writes result lines, queries drives and files, converts images and picks fields out of delimited
 * text. A result line is encoded in ANSI and given its line end, then either replaces its file
 * whole or is appended in a single write. The writers and the size query report failure by
 * exception, while the image conversion throws only for an unreadable source and returns an empty
 * string for later failures.
 */
#include "common/diversos.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cerrno>

#include "common/argumentos.h"
#include "common/encerramento.h"
#include "common/erros.h"
#include "common/texto_ansi.h"
#include "platform/drive_type.h"
#include "platform/exclusive_file.h"
#include "platform/replace_file.h"

namespace {

const QString kArquivoRetorno = QStringLiteral("RET.TXT");
const QString kArquivoRetornoSms = QStringLiteral("RETSMS.TXT");

[[noreturn]] void falharArquivo(const QString& caminho, const QString& motivo) {
    throw ErroEntradaSaida(
        QStringLiteral("Erro de entrada/saída no arquivo %1: %2").arg(caminho, motivo));
}

QString motivoDaFalha(const QFile& arquivo) {
    // Relies on the caller having set errno to 0 just before the operation; if it is still 0, Qt's
    // own text is used.
    return errno != 0 ? platform::systemErrorText(errno) : arquivo.errorString();
}

// The file is open unbuffered: the line goes out in one write.
void escreverLinha(QFile& arquivo, const QString& texto) {
    const QByteArray bytes = codificarAnsi(texto) + kFimDeLinha;
    // Cleared so that an error left by some earlier call is not reported as the reason for this
    // write.
    errno = 0;
    if (arquivo.write(bytes) != bytes.size()) {
        falharArquivo(arquivo.fileName(), motivoDaFalha(arquivo));
    }
    arquivo.close();
    // close() returns nothing, so a failure while closing shows only here.
    if (arquivo.error() != QFileDevice::NoError) {
        falharArquivo(arquivo.fileName(), arquivo.errorString());
    }
}

// Replaces the file with one line, through a temporary file renamed into
// place: runs writing the same file at once never see it missing or half
// written, and the last rename wins.
void substituirPorLinha(const QString& caminho, const QString& texto) {
    QString motivo;
    if (!platform::replaceFile(caminho, codificarAnsi(texto) + kFimDeLinha, &motivo)) {
        falharArquivo(caminho, motivo);
    }
}

}  // namespace

QString nomeArquivoMd5(const QString& arquivo) {
    // Four characters go whatever they are, not the extension: "foto.jpeg" becomes "foto..md5". A
    // name of four characters or fewer leaves just ".md5".
    const QString nome =
        arquivo.left(qMax<qsizetype>(0, arquivo.size() - 4)) + QStringLiteral(".md5");
    // The folder part goes; "/" counts as well, so no name reaches outside
    // the current folder.
    qsizetype corte = -1;
    for (const QChar separador : {u'\\', u':', u'/'}) {
        // Keeps the rightmost of the three separators. With none found corte stays -1, and mid(0)
        // returns the whole name.
        corte = qMax(corte, nome.lastIndexOf(separador));
    }
    return nome.mid(corte + 1);
}

namespace {

bool ehFimDeCampo(QChar c, QChar separador) {
    return c == separador || c == u'\r' || c == u'\n';
}

}  // namespace

void gravarRetorno(const QString& texto) {
    substituirPorLinha(kArquivoRetorno, texto);
    // Reached only once the file is in place; when the replacement throws, the line is not
    // recorded.
    registrarLinhaRetorno(texto);
}

void gravarRetornoSms(const QString& texto) {
    // Lines are appended (one write each, so runs at once do not mix their
    // lines); a symbolic link in the file's place is replaced, not followed.
    QString motivo;
    if (!platform::removeSymbolicLink(kArquivoRetornoSms, &motivo)) {
        falharArquivo(kArquivoRetornoSms, motivo);
    }
    QFile arquivo(kArquivoRetornoSms);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        falharArquivo(kArquivoRetornoSms, arquivo.errorString());
    }
    escreverLinha(arquivo, texto);
}

void gravarMd5(const QString& conteudo, const QString& arquivo) {
    const bool semNome = aparado(arquivo).isEmpty();
    substituirPorLinha(semNome ? QStringLiteral("matriz.txt") : nomeArquivoMd5(arquivo), conteudo);
}

QString tipoDrive(const QString& letra) {
    switch (platform::driveTypeCode(letra)) {
        case platform::kDriveUnknown:
            return QStringLiteral("TIPO INDETERMINADO");
        case platform::kDriveNoRootDir:
            return QStringLiteral("DRIVE NAO EXISTE");
        case platform::kDriveRemovable:
            return QStringLiteral("DISCO REMOVIVEL");
        case platform::kDriveFixed:
            return QStringLiteral("DISCO FIXO");
        case platform::kDriveRemote:
            return QStringLiteral("UNIDADE DE REDE");
        case platform::kDriveCdrom:
            return QStringLiteral("CD-ROM");
        case platform::kDriveRamdisk:
            return QStringLiteral("RAM DISK");
        default:
            return QStringLiteral("ERRO");
    }
}

double tamanhoArquivo(const QString& arquivo, const QString& unidade) {
    QString motivo;
    const qint64 tamanho = platform::exclusiveFileSize(arquivo, &motivo);
    // A negative size is the failure signal, with the reason in motivo; 0 is a valid size for an
    // empty file.
    if (tamanho < 0) {
        falharArquivo(arquivo, motivo);
    }
    double resultado = static_cast<double>(tamanho);
    const int divisoes = unidade == QLatin1String("Kb")   ? 1
                         : unidade == QLatin1String("Mb") ? 2
                         : unidade == QLatin1String("Gb") ? 3
                                                          : 0;
    for (int i = 0; i < divisoes; ++i) {
        resultado /= 1024;
    }
    return resultado;
}

QString quebraLinhas(const QString& texto) {
    QString resultado = aparado(texto);
    // Replaced after trimming, because a CR made from a "|" at either end would otherwise be
    // trimmed away as a control character.
    resultado.replace(u'|', u'\r');
    return resultado;
}

QString jpgParaBmp(const QString& origem, const QString& destino) {
    QImageReader leitor(origem, "jpeg");
    QImage imagem = leitor.read();
    if (imagem.isNull()) {
        throw ErroImagem(QStringLiteral("Não foi possível ler a imagem JPEG %1: %2")
                             .arg(origem, leitor.errorString()));
    }
    const QImage bitmap = imagem.convertToFormat(QImage::Format_RGB888);
    const QFileInfo info(destino);
    const QString caminhoBmp =
        info.path() + u'/' + info.completeBaseName() + QStringLiteral(".bmp");
    // Encoded in memory, then put in place whole: a link standing at the
    // bitmap's name is replaced, never written through.
    QByteArray bytes;
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    QString motivo;
    if (bitmap.isNull() || !bitmap.save(&memoria, "BMP") ||
        !platform::replaceFile(caminhoBmp, bytes, &motivo)) {
        // The reason in motivo is dropped here; the caller sees only the empty string.
        return QString();
    }
    return destino;
}

// Scans once from the left, counting only non-empty fields: in "a;;b" split at ";", field 1 is
// "b". Line breaks end a field just as the separator does. Leading blanks are skipped, but
// trailing blanks and quotes stay in the result.
QString pegaCampo(const QString& texto, int indice, QChar separador) {
    QString t = texto;
    const qsizetype apostrofo = t.indexOf(u'\'');
    if (apostrofo >= 0) {
        // Only the first apostrophe is removed, and before the scan, so it opens no quoted
        // stretch; later ones still do.
        t.remove(apostrofo, 1);
    }
    int numero = 0;
    qsizetype pos = 0;
    const qsizetype n = t.size();
    while (pos < n) {
        while (pos < n && (t[pos] == u' ' || t[pos] == u'\r' || t[pos] == u'\n')) {
            ++pos;
        }
        const qsizetype inicio = pos;
        while (pos < n && !ehFimDeCampo(t[pos], separador)) {
            if (t[pos] == u'\'' || t[pos] == u'"') {
                const qsizetype fecha = t.indexOf(t[pos], pos + 1);
                // Jumps past the matching quote, so separators inside do not split: "a;b";c has
                // the quoted part as field 0 and c as field 1. An unclosed quote takes the rest of
                // the text.
                pos = fecha < 0 ? n : fecha + 1;
            } else {
                ++pos;
            }
        }
        // Nothing was consumed when the scan stopped at once on a separator; such an empty field
        // does not advance the count.
        if (pos > inicio) {
            if (numero == indice) {
                return t.mid(inicio, pos - inicio);
            }
            ++numero;
        }
        // May step to n + 1 after the last field; the outer test uses <, so the loop still ends.
        ++pos;  // past the separator or line end
    }
    // Also the result for a negative indice, which numero never equals.
    return QString();
}

void registrarEtapa(const QString& etapa, const QString& categoria) {
    Q_UNUSED(etapa);
    Q_UNUSED(categoria);
}
