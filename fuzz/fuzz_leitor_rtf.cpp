// Any bytes after "{\rtf" for the rich-text reader: it returns a document or
// raises its own error, never anything else, and stays within its limits;
// read in slices (with a width limit for tables), every slice is a
// document that lays out.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "viewer/rtf/rtf_reader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication aplicacao(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray conteudo =
        "{\\rtf1" + QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LimitesRtf limites;
    limites.pixelsPorImagem = 4'000'000;
    limites.pixelsPorDocumento = 8'000'000;
    try {
        const auto documento = lerRtf(conteudo, limites);
        if (documento == nullptr) {
            std::abort();
        }
        // Lay the document out as the viewer would.
        documento->setTextWidth(600);
        (void)documento->size();
    } catch (const ErroRtf&) {
    }
    limites.larguraMaximaTwips = 9000;
    bool ultima = false;
    try {
        lerRtfEmFatias(
            conteudo,
            [&](QTextDocument& fatia, bool fim) {
                if (ultima) {
                    std::abort();  // nothing after the last slice
                }
                ultima = fim;
                fatia.setPageSize(QSizeF(600, 800));
                (void)fatia.pageCount();
            },
            limites);
        if (!ultima) {
            std::abort();
        }
    } catch (const ErroRtf&) {
    }
    return 0;
}
