#include "common/texto_ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "common/configuracao.h"

namespace {

#ifdef Q_OS_WIN
// On Windows the system converter is the ANSI code page of the user's locale.
QString codigoPaginaPadrao() {
    return QStringLiteral("System");
}
#else
QString codigoPaginaPadrao() {
    return QStringLiteral("windows-1252");
}
#endif

// The code page is chosen once per process: a setting may name another one.
const QByteArray& nomeEscolhido() {
    static const QByteArray nome = [] {
        QString escolhido = lerConfiguracao(QStringLiteral("CODEPAGE"), codigoPaginaPadrao());
        if (escolhido.trimmed().isEmpty()) {
            escolhido = codigoPaginaPadrao();
        }
        return escolhido.trimmed().toLatin1();
    }();
    return nome;
}

QStringDecoder novoDecodificador() {
    if (nomeEscolhido() == "System") {
        return QStringDecoder(QStringConverter::System);
    }
    QStringDecoder decodificador(nomeEscolhido().constData());
    return decodificador.isValid() ? std::move(decodificador)
                                   : QStringDecoder(QStringConverter::Latin1);
}

QStringEncoder novoCodificador() {
    if (nomeEscolhido() == "System") {
        return QStringEncoder(QStringConverter::System);
    }
    QStringEncoder codificador(nomeEscolhido().constData());
    return codificador.isValid() ? std::move(codificador)
                                 : QStringEncoder(QStringConverter::Latin1);
}

}  // namespace

QString decodificarAnsi(QByteArrayView bytes) {
    // Converters keep state between chunks, so every call gets its own.
    QStringDecoder decodificador = novoDecodificador();
    return decodificador.decode(bytes);
}

QString decodificarTextoMarcado(QByteArrayView bytes) {
    const struct {
        const char* marca;
        QStringConverter::Encoding codificacao;
    } marcas[] = {
        {"\xEF\xBB\xBF", QStringConverter::Utf8},
        {"\xFF\xFE", QStringConverter::Utf16LE},
        {"\xFE\xFF", QStringConverter::Utf16BE},
    };
    for (const auto& marca : marcas) {
        const QByteArrayView inicio(marca.marca);
        if (bytes.startsWith(inicio)) {
            QStringDecoder decodificador(marca.codificacao, QStringConverter::Flag::Stateless);
            return decodificador.decode(bytes.sliced(inicio.size()));
        }
    }
    return decodificarAnsi(bytes);
}

QByteArray codificarAnsi(QStringView texto) {
    QStringEncoder codificador = novoCodificador();
    return codificador.encode(texto);
}

QString nomeCodigoPagina() {
    return QString::fromLatin1(nomeEscolhido());
}
