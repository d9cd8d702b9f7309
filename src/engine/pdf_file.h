// The PDF file structure (ISO 32000-1, section 7.5): header, numbered
// indirect objects, streams, the cross-reference table and the trailer,
// written front to back into a device through one buffer. Keeps the first
// write error and reports it at finish(). Owned by one PDF writer; its thread.
// Streams to deflate are gathered in batches of a few hundred kilobytes; a
// batch is deflated on a thread of its own while the next one gathers and
// written after it (the last one at finish()).
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <string>
#include <vector>

#include "engine/deflate_ahead.h"

namespace engine {

class PdfFile {
  public:
    // Writes the header at once (into the buffer).
    explicit PdfFile(QIODevice& device);

    // Number for an object written later; objects may be written in any order.
    int reserve();
    // "n 0 obj <body> endobj".
    void writeObject(int number, const QByteArray& body);
    // A stream object: dictionary entries (without << >>, without /Length)
    // and its data, deflated when compress is true and there is any.
    void writeStream(int number, const QByteArray& entries, const QByteArray& data,
                     bool compress = true);
    // Cross-reference table and trailer naming the catalog and the document
    // information; then flushes. False (see errorString) if any write failed
    // or an object was reserved and never written.
    bool finish(int catalog, int info, const QByteArray& id);
    const QString& errorString() const { return error_; }

  private:
    struct PendingStream {
        int number;
        QByteArray entries;
    };

    void writeStreamsInFlight();
    void writeDeflated(const std::vector<PendingStream>& streams,
                       const std::vector<QByteArray>& packed);
    void writeStreamObject(int number, const QByteArray& entries, const char* bytes,
                           qsizetype size);
    void beginObject(int number);
    void put(const QByteArray& bytes);
    void put(const char* bytes, qsizetype size);
    void flush();

    QIODevice& device_;
    QByteArray buffer_;
    qint64 offset_ = 0;            // bytes written so far, buffer included
    std::vector<qint64> offsets_;  // by object number - 1; -1 = not written yet
    QString error_;                // the first error
    DeflateAhead deflater_;
    std::vector<PendingStream> batch_;  // gathering; their data in batchData_
    std::vector<QByteArray> batchData_;
    qsizetype batchBytes_ = 0;
    std::vector<PendingStream> inFlight_;  // being deflated by deflater_
};

// value with at most three decimals, no exponent ("12", "0.5", "-3.125"),
// written at `at`: at most kNumberSize characters; returns where they end.
inline constexpr int kNumberSize = 32;
char* formatNumber(char* at, double value);
void appendNumber(QByteArray& out, double value);
void appendNumber(std::string& out, double value);
// A text string for the document information: UTF-16BE with its mark, in hex.
QByteArray pdfTextString(const QString& text);

}  // namespace engine
