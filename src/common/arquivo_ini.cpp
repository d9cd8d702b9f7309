#include "common/arquivo_ini.h"

#include <QFile>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "common/texto_ansi.h"

namespace {

// Up to this many keys a section is scanned; past it its keys get a hash.
constexpr quint32 kChavesSemHash = 16;

// Section in the upper 32 bits, key number in the lower: section 2 with key 5 gives 2 * 4294967296
// + 5 = 8589934597, so two pairs never share a number.
quint64 chaveDaLinha(qsizetype secao, quint32 chave) {
    return (static_cast<quint64>(secao) << 32) | chave;
}

bool ehBranco(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView aparadoIni(QByteArrayView texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && ehBranco(texto[inicio])) {
        ++inicio;
    }
    while (fim > inicio && ehBranco(texto[fim - 1])) {
        --fim;
    }
    return texto.sliced(inicio, fim - inicio);
}

// A pair of matching quotes around the value is removed.
QByteArrayView semAspas(QByteArrayView valor) {
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
        valor.back() == valor.front()) {
        return valor.sliced(1, valor.size() - 2);
    }
    return valor;
}

char16_t minusculaAscii(char c) {
    return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// A section or key name as it is compared: without blanks around it, case
// folded. Names are nearly always ASCII: those are folded without building
// a string.
void dobrar(QStringView nome, QVarLengthArray<char16_t, 64>& saida) {
    qsizetype inicio = 0;
    qsizetype fim = nome.size();
    while (inicio < fim && (nome[inicio] == u' ' || nome[inicio] == u'\t')) {
        ++inicio;
    }
    while (fim > inicio && (nome[fim - 1] == u' ' || nome[fim - 1] == u'\t')) {
        --fim;
    }
    nome = nome.sliced(inicio, fim - inicio);
    saida.clear();
    if (std::all_of(nome.begin(), nome.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        saida.reserve(nome.size());
        for (const QChar c : nome) {
            saida.append(minusculaAscii(static_cast<char>(c.unicode())));
        }
        return;
    }
    const QString dobrado = nome.toString().toCaseFolded();
    saida.append(reinterpret_cast<const char16_t*>(dobrado.constData()), dobrado.size());
}

QString dobrado(QStringView nome) {
    QVarLengthArray<char16_t, 64> saida;
    dobrar(nome, saida);
    return QStringView(saida.constData(), saida.size()).toString();
}

bool ehCabecalho(QByteArrayView linha) {
    return !linha.isEmpty() && linha.front() == '[';
}

// The position of "=" in a key line, or -1 for a line that holds no key
// (blank, comment, without "=" or with nothing before it).
qsizetype posicaoDoIgual(QByteArrayView linha) {
    if (linha.isEmpty() || linha.front() == ';' || linha.front() == '[') {
        return -1;
    }
    // The first "=" divides the line: "a=b=c" has key "a" and value "b=c".
    const qsizetype igual = linha.indexOf('=');
    return igual > 0 ? igual : -1;
}

bool ehAscii(QByteArrayView texto) {
    return std::all_of(texto.begin(), texto.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Expects a line that starts with "[". A missing "]" is tolerated: "[Itens" gives "Itens", and
// "[A]x" gives "A".
QByteArrayView nomeNoCabecalho(QByteArrayView linha) {
    const qsizetype fecha = linha.indexOf(']');
    return fecha < 0 ? linha.sliced(1) : linha.sliced(1, fecha - 1);
}

}  // namespace

// A line of texto: where it starts, where it ends (without its line break)
// and where the next one starts. Lines end in CR LF, LF or a lone CR; a last
// line without its line break is a line too. In a text known to hold no
// lone CR (semCrSozinho), a line ends at its LF, which is found faster.
struct ArquivoIni::Linha {
    QByteArrayView texto;  // trimmed of blanks
    qsizetype proxima = 0;
    bool crSozinho = false;  // it ends in a lone CR
};

ArquivoIni::Linha ArquivoIni::lerLinha(const QByteArray& texto, qsizetype inicio,
                                       bool semCrSozinho) {
    const char* dados = texto.constData();
    qsizetype fim = inicio;
    if (semCrSozinho) {
        const auto* lf = static_cast<const char*>(
            std::memchr(dados + inicio, '\n', static_cast<size_t>(texto.size() - inicio)));
        fim = lf == nullptr ? texto.size() : lf - dados;
        const bool crLf = fim > inicio && dados[fim - 1] == '\r';
        return {aparadoIni(QByteArrayView(dados + inicio, fim - inicio - (crLf ? 1 : 0))), fim + 1};
    }
    // Most bytes are above CR: one comparison tells them apart.
    while (fim < texto.size() && (static_cast<unsigned char>(dados[fim]) > '\r' ||
                                  (dados[fim] != '\n' && dados[fim] != '\r'))) {
        ++fim;
    }
    const bool cr = fim < texto.size() && dados[fim] == '\r';
    const bool crLf = cr && fim + 1 < texto.size() && dados[fim + 1] == '\n';
    return {aparadoIni(QByteArrayView(dados + inicio, fim - inicio)), fim + (crLf ? 2 : 1),
            cr && !crLf};
}

ArquivoIni::Linha ArquivoIni::linhaEm(qsizetype inicio) const {
    return lerLinha(texto_, inicio, semCrSozinho_);
}

ArquivoIni ArquivoIni::carregar(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened gives an object without sections, so ler returns the
        // default for every key.
        return ArquivoIni();
    }
    return deBytes(arquivo.readAll());
}

// Finds the sections of the text: one pass over its lines.
class ArquivoIni::Leitor {
  public:
    explicit Leitor(ArquivoIni& ini) : ini_(ini) {}

    void lerSecoes() {
        const QByteArray& texto = ini_.texto_;
        ini_.secoes_.reserve(static_cast<size_t>(texto.count('[')));
        qsizetype atual = -1;
        quint32 chaves = 0;
        bool crSozinho = false;
        for (qsizetype inicio = 0; inicio <= texto.size();) {
            const Linha linha = lerLinha(texto, inicio, false);
            crSozinho = crSozinho || linha.crSozinho;
            if (ehCabecalho(linha.texto)) {
                fecharSecao(atual, chaves);
                if (ini_.secoes_.size() >= std::numeric_limits<quint32>::max() - 1) {
                    throw std::length_error("arquivo INI com seções demais");
                }
                ini_.secoes_.push_back(inicio);
                atual = static_cast<qsizetype>(ini_.secoes_.size()) - 1;
                chaves = 0;
                ini_.indexarSecao(atual);
            } else if (atual >= 0 && posicaoDoIgual(linha.texto) > 0) {
                ++chaves;
            }
            inicio = linha.proxima;
        }
        fecharSecao(atual, chaves);
        ini_.semCrSozinho_ = !crSozinho;
    }

  private:
    void fecharSecao(qsizetype secao, quint32 chaves) {
        if (secao >= 0 && chaves > kChavesSemHash) {
            ini_.indexarChavesDeSecaoGrande(secao);
        }
    }

    ArquivoIni& ini_;
};

ArquivoIni ArquivoIni::deBytes(QByteArray bytes) {
    ArquivoIni ini;
    if (temMarcaDeCodificacao(bytes)) {
        ini.texto_ = decodificarTextoMarcado(bytes).toUtf8();  // UTF-8 or UTF-16
        ini.utf8_ = true;
    } else if (tabelaAnsiDeUmByte() != nullptr) {
        ini.texto_ = std::move(bytes);  // kept as read: every byte is one character
    } else {
        // A multi-byte code page: decoded a block of whole lines at a time
        // into UTF-8, so the request is never held whole as UTF-16. A line
        // break is one byte in every ANSI code page.
        constexpr qsizetype kBloco = 1 << 20;
        ini.texto_.reserve(bytes.size());
        for (qsizetype inicio = 0; inicio < bytes.size();) {
            // A block runs to the first line feed at or after 1048576 bytes from its start, so no
            // line, and no multi-byte character, is cut in two. std::min keeps the search inside
            // the text; when no line feed follows, the rest is one block.
            qsizetype fim = bytes.indexOf('\n', std::min(bytes.size() - 1, inicio + kBloco));
            fim = fim < 0 ? bytes.size() : fim + 1;
            ini.texto_ +=
                decodificarAnsi(QByteArrayView(bytes).sliced(inicio, fim - inicio)).toUtf8();
            inicio = fim;
        }
        ini.utf8_ = true;
    }
    Leitor(ini).lerSecoes();
    return ini;
}

ArquivoIni ArquivoIni::deTexto(QStringView texto) {
    ArquivoIni ini;
    ini.texto_ = texto.toUtf8();
    ini.utf8_ = true;
    Leitor(ini).lerSecoes();
    return ini;
}

QString ArquivoIni::decodificar(QByteArrayView bytes) const {
    if (utf8_) {
        return QString::fromUtf8(bytes);
    }
    // deBytes leaves the bytes undecoded only when this table exists, so the pointer is not null
    // here.
    const std::array<char16_t, 256>& tabela = *tabelaAnsiDeUmByte();
    QString texto(bytes.size(), Qt::Uninitialized);
    char16_t* saida = reinterpret_cast<char16_t*>(texto.data());
    // One byte gives exactly one character, which fills the uninitialised string. The index must
    // be unsigned: where char is signed, byte 0xE7 would otherwise be -25.
    for (const char byte : bytes) {
        *saida++ = tabela[static_cast<unsigned char>(byte)];
    }
    return texto;
}

qsizetype ArquivoIni::inicioDaSecao(qsizetype secao) const {
    return std::min(linhaEm(secoes_[static_cast<size_t>(secao)]).proxima, texto_.size());
}

qsizetype ArquivoIni::fimDaSecao(qsizetype secao) const {
    const size_t proxima = static_cast<size_t>(secao) + 1;
    return proxima < secoes_.size() ? secoes_[proxima] : texto_.size();
}

// A name of the file as it is compared, into saida. Names are nearly
// always ASCII, the same bytes in every ANSI code page and in UTF-8: those
// are folded as they stand, without decoding.
void ArquivoIni::dobrarNome(QByteArrayView noArquivo, NomeDobrado& saida) const {
    const QByteArrayView nome = aparadoIni(noArquivo);
    saida.clear();
    if (ehAscii(nome)) {
        saida.reserve(nome.size());
        for (const char c : nome) {
            saida.append(minusculaAscii(c));
        }
        return;
    }
    dobrar(decodificar(nome), saida);
}

bool ArquivoIni::mesmoNome(QByteArrayView noArquivo, QStringView nomeDobrado) const {
    const QByteArrayView nome = aparadoIni(noArquivo);
    if (ehAscii(nome)) {  // compared as it stands
        return nome.size() == nomeDobrado.size() &&
               std::equal(nome.begin(), nome.end(), nomeDobrado.begin(),
                          [](char c, QChar d) { return minusculaAscii(c) == d.unicode(); });
    }
    NomeDobrado dobradoDoArquivo;
    dobrarNome(nome, dobradoDoArquivo);
    return QStringView(dobradoDoArquivo.constData(), dobradoDoArquivo.size()) == nomeDobrado;
}

QByteArrayView ArquivoIni::nomeDaSecao(qsizetype secao) const {
    return nomeNoCabecalho(linhaEm(secoes_[static_cast<size_t>(secao)]).texto);
}

// Only the first section of a name is indexed: later ones are never read.
void ArquivoIni::indexarSecao(qsizetype secao) {
    if ((secoes_.size() + 1) * 4 > indice_.size() * 3) {
        std::vector<Entrada> antigo(std::max<size_t>(16, indice_.size() * 2));
        antigo.swap(indice_);
        const size_t mascara = indice_.size() - 1;
        for (const Entrada& entrada : antigo) {
            if (entrada.secao != 0) {
                size_t i = entrada.hash & mascara;
                while (indice_[i].secao != 0) {
                    i = (i + 1) & mascara;
                }
                indice_[i] = entrada;
            }
        }
    }
    NomeDobrado dobradoDaSecao;
    dobrarNome(nomeDaSecao(secao), dobradoDaSecao);
    const QStringView nome(dobradoDaSecao.constData(), dobradoDaSecao.size());
    const auto hash = static_cast<quint32>(qHash(nome));
    const size_t mascara = indice_.size() - 1;
    size_t i = hash & mascara;
    for (; indice_[i].secao != 0; i = (i + 1) & mascara) {
        if (indice_[i].hash == hash && mesmoNome(nomeDaSecao(indice_[i].secao - 1), nome)) {
            return;
        }
    }
    indice_[i] = {hash, static_cast<quint32>(secao + 1)};
}

qsizetype ArquivoIni::procurarSecao(QStringView nomeDobrado) const {
    if (indice_.empty()) {
        return -1;
    }
    const auto hash = static_cast<quint32>(qHash(nomeDobrado));
    const size_t mascara = indice_.size() - 1;
    for (size_t i = hash & mascara; indice_[i].secao != 0; i = (i + 1) & mascara) {
        if (indice_[i].hash == hash && mesmoNome(nomeDaSecao(indice_[i].secao - 1), nomeDobrado)) {
            return indice_[i].secao - 1;
        }
    }
    return -1;
}

void ArquivoIni::indexarChavesDeSecaoGrande(qsizetype secao) {
    secoesGrandes_.push_back(secao);
    const qsizetype fim = fimDaSecao(secao);
    for (qsizetype inicio = inicioDaSecao(secao); inicio < fim;) {
        const Linha linha = linhaEm(inicio);
        const qsizetype igual = posicaoDoIgual(linha.texto);
        if (igual > 0) {
            const QString nome = dobrado(decodificar(linha.texto.first(igual)));
            auto chave = chaves_.constFind(nome);
            if (chave == chaves_.constEnd()) {
                chave = chaves_.insert(nome, static_cast<quint32>(chaves_.size()));
            }
            const quint64 linhaDaChave = chaveDaLinha(secao, *chave);
            if (!linhasDeSecoesGrandes_.contains(linhaDaChave)) {  // the first one wins
                linhasDeSecoesGrandes_.insert(linhaDaChave, inicio);
            }
        }
        inicio = linha.proxima;
    }
}

// Most sections hold a handful of keys: a scan costs less than a hash each.
qsizetype ArquivoIni::procurarLinha(qsizetype secao, QStringView chaveDobrada) const {
    if (std::binary_search(secoesGrandes_.begin(), secoesGrandes_.end(), secao)) {
        const auto chave = chaves_.constFind(chaveDobrada.toString());
        if (chave == chaves_.constEnd()) {
            return -1;
        }
        return linhasDeSecoesGrandes_.value(chaveDaLinha(secao, *chave), -1);
    }
    const qsizetype fim = fimDaSecao(secao);
    for (qsizetype inicio = inicioDaSecao(secao); inicio < fim;) {
        const Linha linha = linhaEm(inicio);
        const qsizetype igual = posicaoDoIgual(linha.texto);
        if (igual > 0 && mesmoNome(linha.texto.first(igual), chaveDobrada)) {
            return inicio;
        }
        inicio = linha.proxima;
    }
    return -1;
}

QString ArquivoIni::ler(const QString& secao, const QString& chave, const QString& padrao) const {
    NomeDobrado nome;
    dobrar(secao, nome);
    const qsizetype indice = procurarSecao(QStringView(nome.constData(), nome.size()));
    qsizetype inicio = -1;
    if (indice >= 0) {
        dobrar(chave, nome);
        inicio = procurarLinha(indice, QStringView(nome.constData(), nome.size()));
    }
    if (inicio < 0) {
        return padrao;
    }
    const QByteArrayView linha = linhaEm(inicio).texto;
    const QByteArrayView valor = semAspas(aparadoIni(linha.sliced(linha.indexOf('=') + 1)));
    return decodificar(valor).left(kTamanhoMaximoValorIni);
}

bool ArquivoIni::secaoExiste(const QString& secao) const {
    NomeDobrado nome;
    dobrar(secao, nome);
    const qsizetype indice = procurarSecao(QStringView(nome.constData(), nome.size()));
    if (indice < 0) {
        return false;
    }
    const qsizetype fim = fimDaSecao(indice);
    for (qsizetype inicio = inicioDaSecao(indice); inicio < fim;) {
        const Linha linha = linhaEm(inicio);
        if (posicaoDoIgual(linha.texto) > 0) {
            return true;
        }
        inicio = linha.proxima;
    }
    return false;
}

// Counts from 1 up to the first gap: with Item1, Item2 and Item4 the result is 2. A numbered
// section without keys ends the count as well.
int ArquivoIni::quantasSecoesNumeradas(const QString& prefixo) const {
    int quantas = 0;
    while (secaoExiste(prefixo + QString::number(quantas + 1))) {
        ++quantas;
    }
    return quantas;
}

QStringList ArquivoIni::secoesNumeradas(const QString& prefixo) const {
    QStringList nomes;
    const int quantas = quantasSecoesNumeradas(prefixo);
    for (int numero = 1; numero <= quantas; ++numero) {
        nomes.append(prefixo + QString::number(numero));
    }
    return nomes;
}
