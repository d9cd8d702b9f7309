// Writes what the RTF reader finds into a QTextDocument through one cursor:
// runs of formatted text, paragraph ends, page breaks, pictures, and table
// rows cell by cell. A paragraph's format is given when it ends, as RTF
// gives it. Work and layout stay in proportion to the input: a paragraph
// longer than a few thousand characters goes on in further blocks, a table
// is held as a run of tables of at most a hundred rows each (stacked
// without a gap), and a row's cells beyond the column limit or the width
// limit are left out, the last cell shown ending in "…" when they held
// anything (as does a cell past what a slice can hold). Given a sink, the builder hands the
// document over in slices and goes on in a fresh one. Owned by the reader; one thread.
#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <functional>
#include <memory>

#include "viewer/rtf/rtf_reader.h"

namespace rtf {

// The row definition in force (\trowd ... \cellx): cell right edges in twips.
struct RowDefinition {
    QList<int> cellRightEdges;
    bool bordered = false;  // a border word came with the row or its cells
};

class DocumentBuilder {
  public:
    // Builds into document; with a sink (document may then be null) the
    // builder owns its documents and hands each slice over (EntregaFatiaRtf).
    DocumentBuilder(QTextDocument* document, const LimitesRtf& limits, EntregaFatiaRtf sink = {});
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    // Each of these first places the cursor: in the open table when
    // inTable, otherwise after it (closing it). paragraph is the format in
    // force, given to the blocks a long paragraph is split into.
    void addText(const QString& text, const QTextCharFormat& format,
                 const QTextBlockFormat& paragraph, bool inTable, const RowDefinition& row);
    void addImage(const QImage& image, QSizeF size, bool inTable, const RowDefinition& row);
    void endParagraph(const QTextBlockFormat& format, bool inTable, const RowDefinition& row);
    void pageBreak(const QTextBlockFormat& format, bool inTable, const RowDefinition& row);
    void endCell(const QTextBlockFormat& format, const RowDefinition& row);
    void endRow();
    // The last paragraph takes the format in force at the end of the file;
    // the document is complete only after this (with a sink: the last slice
    // is handed over).
    void finish(const QTextBlockFormat& format);

  private:
    void place(bool inTable, const RowDefinition& row);
    void openTable(const RowDefinition& row);
    void continueTable(const RowDefinition& row);
    void insertTable(const QTextTableFormat& format, int columns);
    void startRow(const RowDefinition& row);
    void closeTable();
    void enterCell();
    void widenTable(int columns);
    int keptCells(const RowDefinition& row) const;
    bool leftOut();
    void markCell(int column);
    void insertText(QStringView text, const QTextCharFormat& format, double lineHeight);
    void continueParagraph(const QTextBlockFormat& paragraph);
    QTextBlockFormat partFormat(QTextBlockFormat format, bool more) const;
    void applyBlockFormat(QTextBlockFormat format);
    bool dropTrailingEmptyBlockOfCell();
    void startedBlock();
    void grow(double height);
    bool sliceFull() const;
    void cutSlice();

    std::unique_ptr<QTextDocument> owned_;  // with a sink: the slice being built
    QTextDocument* document_;
    QTextCursor cursor_;
    EntregaFatiaRtf sink_;
    int maximumColumns_;
    int maximumWidth_;  // twips; 0 none
    QTextTable* table_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    int keptColumns_ = 0;  // cells of the current row that are shown
    bool rowEnded_ = false;
    bool cellPending_ = false;  // a cell ended: the next one is entered on its first content
    bool dropping_ = false;     // the current cell is left out
    int markedColumn_ = -1;     // the cell of the current row that carries the mark
    bool breakBeforeBlock_ = false;
    bool continuing_ = false;  // the current block goes on a paragraph split before
    int images_ = 0;
    double blockHeight_ = 0.0;  // the current block's height if every character took a line
    double cellHeight_ = 0.0;   // the current cell's, reckoned the same way
    int cellItems_ = 0;         // paragraphs and parts in the current cell
    int sliceItems_ = 0;        // paragraphs, parts and rows in the current slice
    double sliceHeight_ = 0.0;  // the slice's height if every character took a line
};

}  // namespace rtf
