#include "viewer/rtf/rtf_document_builder.h"

#include <QTextImageFormat>
#include <QTextLength>
#include <QTextTableCell>
#include <QTextTableFormat>
#include <QUrl>
#include <QVariant>

namespace rtf {

namespace {

// Twips to the document's pixels (96 per inch).
qreal pixelsOfTwips(int twips) {
    return twips / 15.0;
}

}  // namespace

DocumentBuilder::DocumentBuilder(QTextDocument* document, int maximumColumns)
    : document_(document), cursor_(document), maximumColumns_(qMax(1, maximumColumns)) {
    // One edit for the whole file: the cursor then lays nothing out while
    // it inserts, and the layout hears of the change once.
    cursor_.beginEditBlock();
}

void DocumentBuilder::addText(const QString& text, const QTextCharFormat& format, bool inTable,
                              const RowDefinition& row) {
    if (text.isEmpty()) {
        return;
    }
    place(inTable, row);
    cursor_.insertText(text, format);
}

void DocumentBuilder::addImage(const QImage& image, QSizeF size, bool inTable,
                               const RowDefinition& row) {
    place(inTable, row);
    const QUrl name(QStringLiteral("rtf-imagem-%1").arg(++images_));
    document_->addResource(QTextDocument::ImageResource, name, QVariant(image));
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor_.insertImage(format);
}

void DocumentBuilder::endParagraph(const QTextBlockFormat& format, bool inTable,
                                   const RowDefinition& row) {
    place(inTable, row);
    applyBlockFormat(format);
    cursor_.insertBlock();
}

void DocumentBuilder::pageBreak(const QTextBlockFormat& format, bool inTable,
                                const RowDefinition& row) {
    place(inTable, row);
    if (table_ != nullptr) {
        return;  // a page break inside a table row has no place to go
    }
    if (!cursor_.block().text().isEmpty()) {
        applyBlockFormat(format);
        cursor_.insertBlock();
    }
    breakBeforeBlock_ = true;
}

void DocumentBuilder::endCell(const QTextBlockFormat& format, const RowDefinition& row) {
    place(true, row);
    if (!dropTrailingEmptyBlockOfCell()) {
        applyBlockFormat(format);
    }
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
        applyBlockFormat(format);
    }
    cursor_.endEditBlock();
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
        table_->appendRows(1);
        ++row_;
        column_ = 0;
        rowEnded_ = false;
        cellPending_ = false;
        widenTable(static_cast<int>(row.cellRightEdges.size()));
        cursor_ = table_->cellAt(row_, 0).firstCursorPosition();
    } else if (cellPending_) {
        enterCell();
    }
}

void DocumentBuilder::enterCell() {
    cellPending_ = false;
    if (column_ >= table_->columns() && table_->columns() < maximumColumns_) {
        widenTable(column_ + 1);
    }
    if (column_ < table_->columns()) {
        cursor_ = table_->cellAt(row_, column_).firstCursorPosition();
        return;
    }
    // No column left: the rest of the row joins the last cell.
    column_ = table_->columns() - 1;
    cursor_ = table_->cellAt(row_, column_).lastCursorPosition();
    cursor_.insertText(QStringLiteral(" "));
}

void DocumentBuilder::openTable(const RowDefinition& row) {
    if (!cursor_.block().text().isEmpty()) {
        cursor_.insertBlock();
    }
    const int columns = qBound(1, static_cast<int>(row.cellRightEdges.size()), maximumColumns_);
    QTextTableFormat format;
    format.setBorder(row.bordered ? 1 : 0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    QList<QTextLength> widths;
    int left = 0;
    for (int i = 0; i < columns && i < row.cellRightEdges.size(); ++i) {
        const int width = row.cellRightEdges[i] - left;
        left = row.cellRightEdges[i];
        widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, pixelsOfTwips(width))
                                : QTextLength());
    }
    if (widths.size() == columns) {
        format.setColumnWidthConstraints(widths);
    }
    table_ = cursor_.insertTable(1, columns, format);
    row_ = 0;
    column_ = 0;
    rowEnded_ = false;
    cellPending_ = false;
    cursor_ = table_->cellAt(0, 0).firstCursorPosition();
}

void DocumentBuilder::closeTable() {
    if (table_ == nullptr) {
        return;
    }
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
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

}  // namespace rtf
