// A request INI file, read once into memory with the profile-file rules of
// the Windows API: names match without regard to case, the first matching
// section and key win, lines without "=" and lines starting with ";" are
// ignored, values are trimmed, a pair of matching quotes around a value is
// removed and a value is cut at 2047 characters. Lines end in CR LF, LF or
// CR alone; a file starting with a UTF-8 or UTF-16 byte-order mark is read
// in that encoding, any other in the ANSI code page. A missing file reads as
// an empty one. Immutable after loading; safe to share between threads.
//
// A request may hold hundreds of thousands of sections, so the file is kept
// as its own bytes with an index of where each section starts; a value is
// decoded when it is asked for.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <vector>

class ArquivoIni {
  public:
    ArquivoIni() = default;
    // Reads the file at caminho; a missing or unreadable file gives an empty INI.
    static ArquivoIni carregar(const QString& caminho);
    // Parses bytes already in memory (byte-order mark, else ANSI code page).
    static ArquivoIni deBytes(QByteArray bytes);
    // Parses text already decoded.
    static ArquivoIni deTexto(QStringView texto);

    // The value of chave in secao, or padrao when either is missing.
    QString ler(const QString& secao, const QString& chave,
                const QString& padrao = QString()) const;
    // A section exists only when it holds at least one key.
    bool secaoExiste(const QString& secao) const;
    // How many numbered sections prefixo1, prefixo2, ... exist up to the
    // first number whose section does not exist.
    int quantasSecoesNumeradas(const QString& prefixo) const;
    // Their names.
    QStringList secoesNumeradas(const QString& prefixo) const;

  private:
    // A slot of the open-addressed index of section names.
    struct Entrada {
        quint32 hash = 0;   // hash of the case-folded name
        quint32 secao = 0;  // the first section so named, plus one; 0 = free slot
    };
    class Leitor;
    struct Linha;

    // The line starting at inicio of texto (see Linha in the source).
    static Linha lerLinha(const QByteArray& texto, qsizetype inicio, bool semCrSozinho);
    // The same in the request, once its line ends are known.
    Linha linhaEm(qsizetype inicio) const;

    // The index of the first section named so (case ignored), or -1.
    qsizetype procurarSecao(QStringView nomeDobrado) const;
    // Where the line of key chaveDobrada in that section starts, or -1.
    qsizetype procurarLinha(qsizetype secao, QStringView chaveDobrada) const;
    qsizetype inicioDaSecao(qsizetype secao) const;  // the line after its header
    qsizetype fimDaSecao(qsizetype secao) const;
    using NomeDobrado = QVarLengthArray<char16_t, 64>;
    QByteArrayView nomeDaSecao(qsizetype secao) const;  // as the header has it
    void dobrarNome(QByteArrayView noArquivo, NomeDobrado& saida) const;
    bool mesmoNome(QByteArrayView noArquivo, QStringView nomeDobrado) const;
    void indexarSecao(qsizetype secao);
    void indexarChavesDeSecaoGrande(qsizetype secao);
    QString decodificar(QByteArrayView bytes) const;

    QByteArray texto_;               // the request: bytes of a one-byte code page, or UTF-8
    bool utf8_ = false;              // which of the two texto_ holds
    bool semCrSozinho_ = false;      // no line of texto_ ends in a lone CR (known once read)
    std::vector<qsizetype> secoes_;  // where each section's header line starts in texto_
    std::vector<Entrada> indice_;    // size a power of two, at most three quarters full
    // Sections with many keys are searched through a hash instead of a scan,
    // so that reading stays linear: (section << 32 | key number) -> its line.
    std::vector<qsizetype> secoesGrandes_;  // in ascending order
    QHash<QString, quint32> chaves_;        // case-folded key names of those sections
    QHash<quint64, qsizetype> linhasDeSecoesGrandes_;
};

inline constexpr qsizetype kTamanhoMaximoValorIni = 2047;
