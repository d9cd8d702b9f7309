// Loading a text report: the one place that decides between plain text and
// rich text. A file starting with "{\rtf" is rich text and goes to the
// rich-text reader; any other file is plain text in the ANSI code page (or
// UTF-8/UTF-16 with a byte-order mark). Used by the viewer window and the
// window-less conversion; main thread (a QTextDocument is built).
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>
#include <memory>

struct DocumentoRelatorio {
    // Plain text of a plain report; empty for rich text.
    QString texto;
    // The document of a rich-text report; nullptr for plain text and for
    // the print copy.
    std::unique_ptr<QTextDocument> rico;
    // The print copy of a rich-text report as rich text, read slice by
    // slice when it is laid out on pages; empty otherwise.
    QByteArray rtf;
};

// The report in the bytes of a file. Throws ErroRtf for rich text the
// reader refuses (groups nested too deep).
DocumentoRelatorio carregarDocumentoRelatorio(const QByteArray& bytes);
// The report in the file caminho; throws ErroEntradaSaida when it cannot be read.
DocumentoRelatorio carregarDocumentoRelatorio(const QString& caminho);
// The print copy of the report in the file caminho (prepararCopiaImpressao),
// which printing and PDF export render: plain text, or rich text left
// unread (rtf); throws ErroEntradaSaida when the file cannot be read.
DocumentoRelatorio carregarCopiaImpressao(const QString& caminho);
