#include "common/configuracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>
#include <optional>

#include "common/arquivo_ini.h"
#include "common/configuracao_padroes.h"

namespace {

QMutex mutexArquivo;
std::optional<ArquivoIni> arquivoCarregado;

QString pastaDoExecutavel() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
#ifdef Q_OS_LINUX
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
#else
    return QDir::currentPath();
#endif
}

// relatorios.ini is read with the platform's own code page, never with the
// CODEPAGE setting: that setting itself may live in it.
ArquivoIni carregarArquivoConfiguracao() {
    QFile arquivo(pastaDoExecutavel() + QStringLiteral("/relatorios.ini"));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return ArquivoIni();
    }
#ifdef Q_OS_WIN
    QStringDecoder decodificador(QStringConverter::System);
#else
    QStringDecoder decodificador("windows-1252");
#endif
    const QString texto = decodificador.decode(arquivo.readAll());
    return ArquivoIni::deTexto(texto);
}

QString lerDoArquivo(const QString& nome) {
    QMutexLocker trava(&mutexArquivo);
    if (!arquivoCarregado) {
        arquivoCarregado = carregarArquivoConfiguracao();
    }
    return arquivoCarregado->ler(QStringLiteral("relatorios"), nome);
}

}  // namespace

QString lerConfiguracao(const QString& nome, const QString& padrao) {
    const QByteArray variavel = "RELATORIOS_" + nome.toLatin1();
    if (qEnvironmentVariableIsSet(variavel.constData())) {
        return qEnvironmentVariable(variavel.constData());
    }
    const QString doArquivo = lerDoArquivo(nome);
    return doArquivo.isEmpty() ? padrao : doArquivo;
}

QString lerConfiguracao(const QString& nome) {
    return lerConfiguracao(nome, padraoConfiguracao(nome));
}

void esquecerConfiguracaoCarregada() {
    QMutexLocker trava(&mutexArquivo);
    arquivoCarregado.reset();
}
