// A request INI file, read once into memory with the profile-file rules of
// the Windows API: names match without regard to case, the first matching
// section and key win, lines without "=" and lines starting with ";" are
// ignored, values are trimmed, a pair of matching quotes around a value is
// removed and a value is cut at 2047 characters. Lines end in CR LF, LF or
// CR alone; a file starting with a UTF-8 or UTF-16 byte-order mark is read
// in that encoding, any other in the ANSI code page. A missing file reads as
// an empty one. Immutable after loading; safe to share between threads.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

class ArquivoIni {
  public:
    ArquivoIni() = default;
    // Reads the file at caminho; a missing or unreadable file gives an empty INI.
    static ArquivoIni carregar(const QString& caminho);
    // Parses bytes already in memory (byte-order mark, else ANSI code page).
    static ArquivoIni deBytes(const QByteArray& bytes);
    // Parses text already decoded.
    static ArquivoIni deTexto(QStringView texto);

    // The value of chave in secao, or padrao when either is missing.
    QString ler(const QString& secao, const QString& chave,
                const QString& padrao = QString()) const;
    // A section exists only when it holds at least one key.
    bool secaoExiste(const QString& secao) const;
    // Names of the numbered sections prefixo1, prefixo2, ... up to the first
    // number whose section does not exist.
    QStringList secoesNumeradas(const QString& prefixo) const;

  private:
    // Kept compact: a request may hold hundreds of thousands of sections.
    struct Valor {
        int chave = 0;  // the key's number in chaves_
        QString valor;
    };
    struct Secao {
        qsizetype primeiro = 0;  // its first value in valores_
        qsizetype quantos = 0;   // its values, in file order; the first of a key wins
    };
    class Leitor;
    // The value of key number chave in section number secao, or nullptr.
    const QString* procurar(qsizetype secao, int chave) const;

    QHash<QString, int> chaves_;  // case-folded key name -> its number
    QVector<Valor> valores_;      // the values of every section, section after section
    QVector<Secao> secoes_;
    QHash<QString, qsizetype> indice_;  // lower-cased section name -> first section
    // Sections with many keys are searched through this hash instead of a
    // scan, so that reading stays linear: (section << 32 | key) -> value.
    QHash<quint64, qsizetype> valoresDeSecoesGrandes_;
};

inline constexpr qsizetype kTamanhoMaximoValorIni = 2047;
