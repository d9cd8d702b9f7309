/*
 * Checks the signature and then runs one parser over the bytes, either filling a whole document or
 * handing out slices through a callback.
 */
#include "viewer/rtf/rtf_reader.h"

#include "viewer/rtf/rtf_parser.h"

bool ehRichText(const QByteArray& conteudo) {
    return conteudo.startsWith("{\\rtf");
}

std::unique_ptr<QTextDocument> lerRtf(const QByteArray& conteudo, const LimitesRtf& limites) {
    if (!ehRichText(conteudo)) {
        throw ErroRtf(QStringLiteral("O arquivo não é um texto RTF."));
    }
    auto documento = std::make_unique<QTextDocument>();
    // A report is only read: no undo history for the thousands of insertions.
    documento->setUndoRedoEnabled(false);
    // The parser only borrows the document; if parsing throws, the unique_ptr frees the partly
    // filled one.
    rtf::Parser(documento.get(), limites).parse(conteudo);
    return documento;
}

void lerRtfEmFatias(const QByteArray& conteudo, const EntregaFatiaRtf& entrega,
                    const LimitesRtf& limites) {
    if (!ehRichText(conteudo)) {
        throw ErroRtf(QStringLiteral("O arquivo não é um texto RTF."));
    }
    // No document is passed: in this mode the output goes through entrega.
    rtf::Parser(nullptr, limites, entrega).parse(conteudo);
}
