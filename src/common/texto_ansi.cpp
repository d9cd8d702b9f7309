#include "common/texto_ansi.h"

#include <QStringDecoder>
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
    return platform::decodeCodePage(platform::codePageNumber(nomeEscolhido()), bytes);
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

QByteArray codificarAnsi(QStringView texto) {
    return platform::encodeCodePage(platform::codePageNumber(nomeEscolhido()), texto);
}

QString nomeCodigoPagina() {
    return QString::fromLatin1(nomeEscolhido());
}
