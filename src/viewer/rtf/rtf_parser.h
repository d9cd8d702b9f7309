// Walks the tokens of one RTF file and drives the document builder. Keeps
// the stack of group states, the font and colour tables, the code pages and
// the text read but not yet written (written whenever the formatting may
// change). Used once per read by lerRtf or lerRtfEmFatias; one thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <vector>

#include "viewer/rtf/rtf_code_pages.h"
#include "viewer/rtf/rtf_document_builder.h"
#include "viewer/rtf/rtf_picture.h"
#include "viewer/rtf/rtf_reader.h"
#include "viewer/rtf/rtf_state.h"
#include "viewer/rtf/rtf_tables.h"
#include "viewer/rtf/rtf_tokenizer.h"

namespace rtf {

class Parser {
  public:
    // With a sink the document is read in slices (lerRtfEmFatias) and
    // document is not used.
    Parser(QTextDocument* document, const LimitesRtf& limits, EntregaFatiaRtf sink = {});

    // Raises ErroRtf when groups nest deeper than the limit.
    void parse(QByteArrayView input);

  private:
    GroupState& state() { return stack_.back(); }
    const GroupState& state() const { return stack_.back(); }

    void openGroup();
    void closeGroup();
    void onToken(const Token& token);
    void onControlWord(QByteArrayView word, bool hasParameter, int parameter);
    void onControlSymbol(char symbol);
    void onText(QByteArrayView bytes);
    bool changeDestination(QByteArrayView word);
    bool onDocumentWord(QByteArrayView word, int parameter);
    void onBodyWord(QByteArrayView word, bool hasParameter, int parameter);
    bool onTextWord(QByteArrayView word);
    bool onCharacterWord(QByteArrayView word, bool hasParameter, int parameter);
    bool onParagraphWord(QByteArrayView word, int parameter);
    bool onTableWord(QByteArrayView word, int parameter);
    void onFontTableWord(QByteArrayView word, int parameter);
    void onColorTableWord(QByteArrayView word, int parameter);
    void onPictureWord(QByteArrayView word, int parameter);
    void onUnicode(int parameter);
    void emitPicture();

    bool skipFallback();
    void appendBytes(QByteArrayView bytes);
    void appendText(const QString& text);
    void flushBytes();
    void flushText();
    int codePage() const;
    QTextCharFormat characterFormat() const;
    QTextBlockFormat blockFormat() const;

    LimitesRtf limits_;
    DocumentBuilder builder_;
    std::vector<GroupState> stack_;
    CodePageDecoders decoders_;
    FontTable fonts_;
    ColorTable colors_;
    Picture picture_;
    RowDefinition row_;
    int documentCodePage_ = kDefaultCodePage;
    int defaultFont_ = 0;
    int skipRemaining_ = 0;       // fallback characters of the last \u still to drop
    bool ignorableNext_ = false;  // \* came: an unknown destination word is skipped
    size_t pictureDepth_ = 0;     // stack size of the open \pict group; 0 none
    qint64 imagePixels_ = 0;
    bool ended_ = false;  // the outermost group closed
    QByteArray pendingBytes_;
    int pendingCodePage_ = 0;
    QString pendingText_;
};

}  // namespace rtf
