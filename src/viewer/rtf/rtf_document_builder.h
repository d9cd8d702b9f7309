// Writes what the RTF reader finds into a QTextDocument through one cursor:
// runs of formatted text, paragraph ends, page breaks, pictures, and table
// rows cell by cell. A paragraph's format is given when it ends, as RTF
// gives it. Owned by the reader; one thread.
#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace rtf {

// The row definition in force (\trowd ... \cellx): cell right edges in twips.
struct RowDefinition {
    QList<int> cellRightEdges;
    bool bordered = false;  // a border word came with the row or its cells
};

class DocumentBuilder {
  public:
    DocumentBuilder(QTextDocument* document, int maximumColumns);

    // Each of these first places the cursor: in the open table when
    // inTable, otherwise after it (closing it).
    void addText(const QString& text, const QTextCharFormat& format, bool inTable,
                 const RowDefinition& row);
    void addImage(const QImage& image, QSizeF size, bool inTable, const RowDefinition& row);
    void endParagraph(const QTextBlockFormat& format, bool inTable, const RowDefinition& row);
    void pageBreak(const QTextBlockFormat& format, bool inTable, const RowDefinition& row);
    void endCell(const QTextBlockFormat& format, const RowDefinition& row);
    void endRow();
    // The last paragraph takes the format in force at the end of the file;
    // the document is complete only after this.
    void finish(const QTextBlockFormat& format);

  private:
    void place(bool inTable, const RowDefinition& row);
    void openTable(const RowDefinition& row);
    void closeTable();
    void enterCell();
    void widenTable(int columns);
    void applyBlockFormat(QTextBlockFormat format);
    bool dropTrailingEmptyBlockOfCell();

    QTextDocument* document_;
    QTextCursor cursor_;
    int maximumColumns_;
    QTextTable* table_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    bool rowEnded_ = false;
    bool cellPending_ = false;  // a cell ended: the next one is entered on its first content
    bool breakBeforeBlock_ = false;
    int images_ = 0;
};

}  // namespace rtf
