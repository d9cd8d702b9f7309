#include "viewer/rtf/rtf_document_builder.h"

#include <QTextImageFormat>
#include <QTextLength>
#include <QTextTableCell>
#include <QTextTableFormat>
#include <QUrl>
#include <QVariant>
#include <utility>

namespace rtf {

namespace {

// A Qt table rebuilds its whole grid for each row added, so a long table
// is held as tables of this many rows, one after the other.
constexpr int kRowsPerTable = 100;
// A block's text is laid out and drawn whole on every page it touches, so
// a paragraph goes on in a further block past this many characters...
constexpr qsizetype kCharactersPerBlock = 4096;
// ...or once it could be this tall (pixels) were every character a line.
constexpr double kHeightPerBlock = 1'000'000.0;
// A slice ends at the first paragraph end or table boundary after this
// many paragraphs and rows, or after this height reckoned the same way,
// well below what a document's layout can place (about 33 million pixels).
constexpr int kItemsPerSlice = 1000;
constexpr double kHeightPerSlice = 4'000'000.0;
// A slice ends only between rows, and a cell is drawn block by block on
// every page it touches, so a cell holds at most this much (reckoned the
// same way) in so many paragraphs; what goes beyond is left out, marked.
constexpr double kHeightPerCell = 4'000'000.0;
constexpr int kItemsPerCell = 1000;
// What a page break adds to that reckoning: more than any paper is tall.
constexpr double kPageHeight = 5000.0;
// A paragraph is split at a line break or a blank among its last this
// many characters before the limit, else at the limit.
constexpr qsizetype kSplitWindow = 512;

const QString kMark = QStringLiteral("\u2026");
// The narrowest a cell is laid out, in twips: its padding and a letter.
// A narrower definition still takes this much of the line.
constexpr int kNarrowestCell = 300;

// Where a cell defined to end at edge ends, after a cell ending at left.
int rightEdgeOf(int edge, int left) {
    return qMax(edge, left + kNarrowestCell);
}

// Twips to the document's pixels (96 per inch).
qreal pixelsOfTwips(int twips) {
    return twips / 15.0;
}

// The most a line of this type can take, in pixels.
double lineHeightOf(const QTextCharFormat& format) {
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : 12.0;
    return points * 96.0 / 72.0 * 1.5;
}

// The block that ends where the first `room` characters of text stop:
// after a line break (dropped) or a blank among the last characters, else
// at room itself, never inside a surrogate pair. Returns {end, resume}.
std::pair<qsizetype, qsizetype> splitPoint(QStringView text, qsizetype room) {
    const qsizetype from = qMax<qsizetype>(0, room - kSplitWindow);
    for (qsizetype i = room; i > from; --i) {
        if (text[i - 1] == u'\u2028') {
            return {i - 1, i};
        }
    }
    for (qsizetype i = room; i > from; --i) {
        if (text[i - 1] == u' ') {
            return {i, i};
        }
    }
    if (room > 1 && text[room - 1].isHighSurrogate()) {
        return {room - 1, room - 1};
    }
    return {room, room};
}

}  // namespace

DocumentBuilder::DocumentBuilder(QTextDocument* document, const LimitesRtf& limits,
                                 EntregaFatiaRtf sink)
    : document_(document),
      sink_(std::move(sink)),
      maximumColumns_(qMax(1, limits.colunasMaximas)),
      maximumWidth_(qMax(0, limits.larguraMaximaTwips)) {
    if (sink_) {
        owned_ = std::make_unique<QTextDocument>();
        owned_->setUndoRedoEnabled(false);
        document_ = owned_.get();
    }
    cursor_ = QTextCursor(document_);
    // One edit for the whole slice: the cursor then lays nothing out while
    // it inserts, and the layout hears of the change once.
    cursor_.beginEditBlock();
}

DocumentBuilder::~DocumentBuilder() = default;

void DocumentBuilder::addText(const QString& text, const QTextCharFormat& format,
                              const QTextBlockFormat& paragraph, bool inTable,
                              const RowDefinition& row) {
    if (text.isEmpty()) {
        return;
    }
    place(inTable, row);
    if (leftOut()) {
        return;
    }
    const double lineHeight = lineHeightOf(format);
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype length = cursor_.block().length() - 1;
        const qsizetype room =
            qMin<qsizetype>(kCharactersPerBlock - length,
                            static_cast<qsizetype>((kHeightPerBlock - blockHeight_) / lineHeight));
        if (rest.size() <= room) {
            insertText(rest, format, lineHeight);
            return;
        }
        // A block holds at least one character, however large.
        const auto [end, resume] = splitPoint(rest, qMax<qsizetype>(room, length == 0 ? 1 : 0));
        insertText(rest.first(end), format, lineHeight);
        continueParagraph(paragraph);
        rest = rest.sliced(resume);
    }
}

void DocumentBuilder::insertText(QStringView text, const QTextCharFormat& format,
                                 double lineHeight) {
    if (text.isEmpty()) {
        return;
    }
    cursor_.insertText(text.toString(), format);
    grow(lineHeight * static_cast<double>(text.size()));
}

void DocumentBuilder::addImage(const QImage& image, QSizeF size, bool inTable,
                               const RowDefinition& row) {
    place(inTable, row);
    if (leftOut()) {
        return;
    }
    const QUrl name(QStringLiteral("rtf-imagem-%1").arg(++images_));
    document_->addResource(QTextDocument::ImageResource, name, QVariant(image));
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor_.insertImage(format);
    grow(size.height());
}

void DocumentBuilder::endParagraph(const QTextBlockFormat& format, bool inTable,
                                   const RowDefinition& row) {
    place(inTable, row);
    if (leftOut()) {
        return;
    }
    applyBlockFormat(partFormat(format, false));
    continuing_ = false;
    ++sliceItems_;
    ++cellItems_;
    grow(format.topMargin() + format.bottomMargin() + lineHeightOf(cursor_.charFormat()));
    if (table_ == nullptr && sliceFull()) {
        cutSlice();  // the next paragraph opens the next slice
        return;
    }
    cursor_.insertBlock();
    startedBlock();
}

// The part of a long paragraph written so far becomes a block of its own
// and the paragraph goes on in the next one, without space or indent
// between them.
void DocumentBuilder::continueParagraph(const QTextBlockFormat& paragraph) {
    applyBlockFormat(partFormat(paragraph, true));
    continuing_ = true;
    ++sliceItems_;
    ++cellItems_;
    if (table_ == nullptr && sliceFull()) {
        cutSlice();
        return;
    }
    cursor_.insertBlock();
    startedBlock();
}

QTextBlockFormat DocumentBuilder::partFormat(QTextBlockFormat format, bool more) const {
    if (continuing_) {
        format.setTopMargin(0);
        format.setTextIndent(0);
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    }
    if (more) {
        format.setBottomMargin(0);
    }
    return format;
}

void DocumentBuilder::pageBreak(const QTextBlockFormat& format, bool inTable,
                                const RowDefinition& row) {
    place(inTable, row);
    if (table_ != nullptr) {
        return;  // a page break inside a table row has no place to go
    }
    sliceHeight_ += kPageHeight;
    if (!cursor_.block().text().isEmpty()) {
        applyBlockFormat(partFormat(format, false));
        continuing_ = false;
        ++sliceItems_;
        if (sliceFull()) {
            cutSlice();
        } else {
            cursor_.insertBlock();
            startedBlock();
        }
    }
    continuing_ = false;
    breakBeforeBlock_ = true;
}

void DocumentBuilder::endCell(const QTextBlockFormat& format, const RowDefinition& row) {
    place(true, row);
    if (!dropping_ && !dropTrailingEmptyBlockOfCell()) {
        applyBlockFormat(partFormat(format, false));
    }
    continuing_ = false;
    // The next cell is entered when something goes into it, so the end of
    // a row's last cell makes no column.
    ++column_;
    cellPending_ = true;
}

void DocumentBuilder::endRow() {
    if (table_ != nullptr) {
        rowEnded_ = true;
    }
}

void DocumentBuilder::finish(const QTextBlockFormat& format) {
    if (table_ == nullptr) {
        applyBlockFormat(partFormat(format, false));
    }
    cursor_.endEditBlock();
    if (sink_) {
        table_ = nullptr;
        sink_(*document_, true);
    }
}

void DocumentBuilder::place(bool inTable, const RowDefinition& row) {
    if (!inTable) {
        closeTable();
        return;
    }
    if (table_ == nullptr) {
        openTable(row);
        return;
    }
    if (rowEnded_) {
        if (table_->rows() >= kRowsPerTable || sliceFull()) {
            continueTable(row);
            return;
        }
        table_->appendRows(1);
        ++row_;
        startRow(row);
    } else if (cellPending_) {
        enterCell();
    }
}

void DocumentBuilder::startRow(const RowDefinition& row) {
    column_ = 0;
    rowEnded_ = false;
    cellPending_ = false;
    dropping_ = false;
    markedColumn_ = -1;
    continuing_ = false;
    keptColumns_ = keptCells(row);
    widenTable(qMin(keptColumns_, static_cast<int>(row.cellRightEdges.size())));
    cursor_ = table_->cellAt(row_, 0).firstCursorPosition();
    ++sliceItems_;
    sliceHeight_ += 8.0;  // borders and padding
    cellHeight_ = 0.0;
    cellItems_ = 0;
    startedBlock();
}

void DocumentBuilder::enterCell() {
    cellPending_ = false;
    if (column_ >= keptColumns_) {
        dropping_ = true;
        return;
    }
    widenTable(column_ + 1);
    cursor_ = table_->cellAt(row_, column_).firstCursorPosition();
    cellHeight_ = 0.0;
    cellItems_ = 0;
    startedBlock();
}

// The cells of a row that are shown: those within the column limit, and
// when the row's definition reaches past the width limit, those whose right
// edge lies within it (the first one always). However narrow its
// definition, a cell takes at least kNarrowestCell of the line, and so does
// a cell beyond the definition (those share what the page leaves).
int DocumentBuilder::keptCells(const RowDefinition& row) const {
    const QList<int>& edges = row.cellRightEdges;
    int right = 0;
    for (int kept = 0; kept < maximumColumns_; ++kept) {
        right = rightEdgeOf(kept < edges.size() ? edges[kept] : 0, right);
        if (kept > 0 && maximumWidth_ > 0 && right > maximumWidth_) {
            return kept;
        }
    }
    return maximumColumns_;
}

// Whether what comes now is left out: it belongs to a cell beyond the
// limits, or to a cell that holds all it may. The last cell shown, or the
// full one, then ends in the mark.
bool DocumentBuilder::leftOut() {
    if (table_ == nullptr) {
        return false;
    }
    if (dropping_) {
        markCell(qMin(keptColumns_, table_->columns()) - 1);
        return true;
    }
    if (cellHeight_ >= kHeightPerCell || cellItems_ >= kItemsPerCell) {
        markCell(column_);
        return true;
    }
    return false;
}

void DocumentBuilder::markCell(int column) {
    if (markedColumn_ == column) {
        return;
    }
    markedColumn_ = column;
    QTextCursor end = table_->cellAt(row_, column).lastCursorPosition();
    end.insertText(end.block().text().isEmpty() ? kMark : QStringLiteral(" ") + kMark);
}

void DocumentBuilder::openTable(const RowDefinition& row) {
    if (!cursor_.block().text().isEmpty()) {
        cursor_.insertBlock();
    }
    const int kept = keptCells(row);
    const int columns = qBound(1, qMin(kept, static_cast<int>(row.cellRightEdges.size())), kept);
    QTextTableFormat format;
    format.setBorder(row.bordered ? 1 : 0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // Collapsed borders draw one line between cells; they double the
    // layout's work, so only a bordered table has them.
    format.setBorderCollapse(row.bordered);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    QList<QTextLength> widths;
    int left = 0;
    for (int i = 0; i < columns && i < row.cellRightEdges.size(); ++i) {
        int right = rightEdgeOf(row.cellRightEdges[i], left);
        right = maximumWidth_ > 0 ? qMin(right, maximumWidth_) : right;
        const int width = right - left;
        left = right;
        widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, pixelsOfTwips(width))
                                : QTextLength());
    }
    if (widths.size() == columns) {
        format.setColumnWidthConstraints(widths);
    }
    insertTable(format, columns);
    startRow(row);
}

// The table has its share of rows: it is closed and goes on in a new one
// of the same columns right below it, across a block of no height; a
// slice that is full ends between the two. A bordered table ends in its
// outer border and padding (4 pixels with a 1-pixel border): the next one
// starts that much higher, so that the two meet in one line.
void DocumentBuilder::continueTable(const RowDefinition& row) {
    QTextTableFormat format = table_->format();
    format.setTopMargin(-4.0 * format.border());
    const int columns = table_->columns();
    closeTable();
    QTextBlockFormat between;
    between.setLineHeight(0, QTextBlockFormat::FixedHeight);
    cursor_.setBlockFormat(between);
    if (sliceFull()) {
        cutSlice();
    }
    insertTable(format, columns);
    startRow(row);
}

void DocumentBuilder::insertTable(const QTextTableFormat& format, int columns) {
    table_ = cursor_.insertTable(1, columns, format);
    row_ = 0;
}

void DocumentBuilder::closeTable() {
    if (table_ == nullptr) {
        return;
    }
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    dropping_ = false;
    continuing_ = false;
    startedBlock();
}

void DocumentBuilder::widenTable(int columns) {
    const int wanted = qMin(columns, maximumColumns_);
    if (wanted > table_->columns()) {
        QTextTableFormat format = table_->format();
        format.clearColumnWidthConstraints();
        table_->setFormat(format);
        table_->appendColumns(wanted - table_->columns());
    }
}

void DocumentBuilder::applyBlockFormat(QTextBlockFormat format) {
    if (breakBeforeBlock_) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        breakBeforeBlock_ = false;
    }
    cursor_.setBlockFormat(format);
}

bool DocumentBuilder::dropTrailingEmptyBlockOfCell() {
    // "text\par\cell": the paragraph mark before the cell's end makes no line.
    const QTextTableCell cell = table_->cellAt(row_, column_);
    if (!cursor_.block().text().isEmpty() || cursor_.block().position() <= cell.firstPosition()) {
        return false;
    }
    cursor_.deletePreviousChar();
    return true;
}

void DocumentBuilder::startedBlock() {
    blockHeight_ = 0.0;
}

void DocumentBuilder::grow(double height) {
    blockHeight_ += height;
    cellHeight_ += height;
    sliceHeight_ += height;
}

bool DocumentBuilder::sliceFull() const {
    return sink_ && (sliceItems_ >= kItemsPerSlice || sliceHeight_ >= kHeightPerSlice);
}

// Hands the slice over and goes on at the start of a fresh document, in
// the type the cursor had.
void DocumentBuilder::cutSlice() {
    const QTextCharFormat type = cursor_.charFormat();
    cursor_.endEditBlock();
    sink_(*document_, false);
    owned_ = std::make_unique<QTextDocument>();
    owned_->setUndoRedoEnabled(false);
    document_ = owned_.get();
    cursor_ = QTextCursor(document_);
    cursor_.beginEditBlock();
    cursor_.setBlockCharFormat(type);
    cursor_.setCharFormat(type);
    sliceItems_ = 0;
    sliceHeight_ = 0.0;
    startedBlock();
}

}  // namespace rtf
