#include "common/texto_ansi.h"

#include <optional>

#include "common/configuracao.h"
#include "platform/code_page.h"

namespace {

// The code page is chosen once per process: a setting may name another one.
const QByteArray& nomeEscolhido() {
    static const QByteArray nome = [] {
        QString escolhido = lerConfiguracao(QStringLiteral("CODEPAGE"));
        if (escolhido.trimmed().isEmpty()) {
            escolhido = platform::defaultCodePageName();
        }
        return escolhido.trimmed().toLatin1();
    }();
    return nome;
}

}  // namespace

QString decodificarAnsi(QByteArrayView bytes) {
    // Converters keep state between chunks, so every call gets its own.
    QStringDecoder decodificador = platform::codePageDecoder(nomeEscolhido());
    return decodificador.decode(bytes);
}

namespace {

// One byte at a time through the converter: a byte that is not a character
// on its own (a lead byte), the replacement character or an ASCII byte that
// changes rules the table out.
std::optional<std::array<char16_t, 256>> montarTabelaDeUmByte() {
    std::array<char16_t, 256> tabela{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const QString texto = decodificarAnsi(QByteArrayView(&c, 1));
        if (texto.size() != 1 || texto[0] == QChar::ReplacementCharacter ||
            (byte < 0x80 && texto[0] != QChar(byte))) {
            return std::nullopt;
        }
        tabela[byte] = texto[0].unicode();
    }
    return tabela;
}

}  // namespace

const std::array<char16_t, 256>* tabelaAnsiDeUmByte() {
    static const std::optional<std::array<char16_t, 256>> tabela = montarTabelaDeUmByte();
    return tabela ? &*tabela : nullptr;
}

namespace {

struct MarcaDeCodificacao {
    const char* marca;
    QStringConverter::Encoding codificacao;
};

constexpr MarcaDeCodificacao kMarcas[] = {
    {"\xEF\xBB\xBF", QStringConverter::Utf8},
    {"\xFF\xFE", QStringConverter::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE},
};

const MarcaDeCodificacao* marcaNoInicio(QByteArrayView bytes) {
    for (const MarcaDeCodificacao& marca : kMarcas) {
        if (bytes.startsWith(QByteArrayView(marca.marca))) {
            return &marca;
        }
    }
    return nullptr;
}

}  // namespace

QString decodificarTextoMarcado(QByteArrayView bytes) {
    if (const MarcaDeCodificacao* marca = marcaNoInicio(bytes)) {
        QStringDecoder decodificador(marca->codificacao, QStringConverter::Flag::Stateless);
        return decodificador.decode(bytes.sliced(QByteArrayView(marca->marca).size()));
    }
    return decodificarAnsi(bytes);
}

bool temMarcaDeCodificacao(QByteArrayView bytes) {
    return marcaNoInicio(bytes) != nullptr;
}

namespace {

// Length of the character at i: 2 for a surrogate pair, else 1.
qsizetype tamanhoDoCaractere(QStringView texto, qsizetype i) {
    return texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate() ? 2
                                                                                               : 1;
}

// Character by character: a character counts as held when its bytes decode
// back to it, so whatever the converter puts in place of one it lacks (the
// substitute byte 0x1A, a look-alike letter) becomes "?".
QByteArray codificarCaractereACaractere(QStringView texto) {
    QStringEncoder codificador = platform::codePageEncoder(nomeEscolhido());
    QStringDecoder decodificador = platform::codePageDecoder(nomeEscolhido());
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        const QStringView caractere = texto.sliced(i, tamanhoDoCaractere(texto, i));
        i += caractere.size();
        codificador.resetState();
        decodificador.resetState();
        const QByteArray codificado = codificador.encode(caractere);
        const bool mantido = !codificador.hasError() && !codificado.isEmpty() &&
                             QString(decodificador.decode(codificado)) == caractere &&
                             !decodificador.hasError();
        bytes += mantido ? codificado : QByteArray("?");
    }
    return bytes;
}

}  // namespace

QByteArray codificarAnsi(QStringView texto) {
    // Most texts are held whole: one conversion there and back shows it.
    QStringEncoder codificador = platform::codePageEncoder(nomeEscolhido());
    QByteArray bytes = codificador.encode(texto);
    if (!codificador.hasError() && decodificarAnsi(bytes) == texto) {
        return bytes;
    }
    return codificarCaractereACaractere(texto);
}

QString nomeCodigoPagina() {
    return QString::fromLatin1(nomeEscolhido());
}
