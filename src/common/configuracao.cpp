/*
 * Resolves a setting by trying the environment, then a cached ini file, then a default. One mutex
 * guards both the lazy load and the lookup, so concurrent first callers load the file once.
 */
#include "common/configuracao.h"

#include <QFile>
#include <QMutex>
#include <optional>

#include "common/arquivo_ini.h"
#include "common/configuracao_padroes.h"
#include "platform/code_page.h"
#include "platform/executable_folder.h"

namespace {

QMutex mutexArquivo;
// Empty means not loaded yet. A file that could not be opened is cached as an empty INI, so it is
// not tried again until the cache is reset.
std::optional<ArquivoIni> arquivoCarregado;

// relatorios.ini is read with the platform's own code page, never with the
// CODEPAGE setting: that setting itself may live in it.
ArquivoIni carregarArquivoConfiguracao() {
    QFile arquivo(platform::executableFolder() + QStringLiteral("/relatorios.ini"));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return ArquivoIni();
    }
    const QString texto = platform::decodeCodePage(platform::defaultCodePage(), arquivo.readAll());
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
    // A variable that is set but empty still wins, unlike an empty ini value, which falls through
    // to the default.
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
