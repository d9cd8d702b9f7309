// A text report read a part at a time for the window-less conversion to
// PDF, so that memory does not grow with the report: the print copy
// (copia_impressao.h) of each part, decoded as carregarCopiaImpressao does
// (UTF-8 or UTF-16 after a byte-order mark, otherwise the ANSI code page; a
// code page of several bytes a character is read whole). Rich text is only
// recognised here: it is read whole by carregarCopiaImpressao. Owned by the
// conversion; main thread.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <optional>

#include "viewer/rtf/copia_impressao.h"

class LeitorTextoRelatorio {
  public:
    // Opens the report and reads its first part. Throws ErroEntradaSaida
    // when it cannot be opened or read.
    explicit LeitorTextoRelatorio(const QString& caminho);

    // Whether the report is rich text (nothing is then given by proximaParte).
    bool richText() const { return richText_; }
    // The next part of the text in *parte; false at the end. Throws
    // ErroEntradaSaida when the file cannot be read.
    bool proximaParte(QString* parte);

  private:
    QByteArray lerBytes();
    QString decodificar(QByteArrayView bytes);

    QString caminho_;
    QFile arquivo_;
    QByteArray primeira_;  // the first part, read to tell rich text apart
    bool primeiraPendente_ = true;
    bool richText_ = false;
    bool fim_ = false;
    CopiaImpressaoEmPartes copia_;
    std::optional<QStringDecoder> decodificador_;        // after a byte-order mark
    const std::array<char16_t, 256>* tabela_ = nullptr;  // an ANSI page of one byte a character
};
