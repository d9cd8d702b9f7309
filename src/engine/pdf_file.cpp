#include "engine/pdf_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

// Deflate level of page content and fonts: the fastest level already shrinks
// content streams to a fifth; higher levels cost more than they save here.
constexpr int kDeflateLevel = 1;
constexpr qsizetype kBufferSize = 1 << 20;
// Uncompressed bytes of the streams handed to the other thread at a time:
// a few dozen pages, so that the threads seldom wait for each other.
constexpr qsizetype kBatchBytes = 256 * 1024;

}  // namespace

PdfFile::PdfFile(QIODevice& device) : device_(device), deflater_(kDeflateLevel) {
    buffer_.reserve(kBufferSize + 64 * 1024);
    // The second line's bytes above 127 tell transfer programs the file is binary.
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15);
}

int PdfFile::reserve() {
    // -1 marks a number whose object is not written yet. Numbers start at 1, as PDF keeps 0 for
    // the free list, so object n has its offset at n - 1.
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size());
}

void PdfFile::beginObject(int number) {
    // Must be taken before the header is put, since the table has to point at the object's number.
    offsets_[number - 1] = offset_;
    put(QByteArray::number(number));
    put(" 0 obj\n", 7);
}

void PdfFile::writeObject(int number, const QByteArray& body) {
    beginObject(number);
    put(body);
    put("\nendobj\n", 8);
}

void PdfFile::writeStream(int number, const QByteArray& entries, const QByteArray& data,
                          bool compress) {
    if (!compress || data.isEmpty()) {
        writeStreamObject(number, entries, data.constData(), data.size());
        return;
    }
    batch_.push_back({number, entries + "/Filter/FlateDecode"});
    batchData_.push_back(data);
    batchBytes_ += data.size();
    if (batchBytes_ >= kBatchBytes) {
        writeStreamsInFlight();
        inFlight_ = std::exchange(batch_, {});
        deflater_.start(std::exchange(batchData_, {}));
        batchBytes_ = 0;
    }
}

void PdfFile::writeStreamsInFlight() {
    if (!inFlight_.empty()) {
        writeDeflated(inFlight_, deflater_.take());
        inFlight_.clear();
    }
}

void PdfFile::writeDeflated(const std::vector<PendingStream>& streams,
                            const std::vector<QByteArray>& packed) {
    for (size_t i = 0; i < streams.size(); ++i) {
        if (packed[i].isEmpty() && error_.isEmpty()) {
            error_ = QStringLiteral("memória insuficiente para comprimir o PDF");
        }
        writeStreamObject(streams[i].number, streams[i].entries, packed[i].constData(),
                          packed[i].size());
    }
}

void PdfFile::writeStreamObject(int number, const QByteArray& entries, const char* bytes,
                                qsizetype size) {
    beginObject(number);
    put("<<", 2);
    put(entries);
    put("/Length ", 8);
    put(QByteArray::number(size));
    put(">>\nstream\n", 10);
    put(bytes, size);
    put("\nendstream\nendobj\n", 18);
}

bool PdfFile::finish(int catalog, int info, const QByteArray& id) {
    // The last batch is deflated here while the other thread ends its own.
    deflater_.deflate(batchData_);
    writeStreamsInFlight();
    writeDeflated(batch_, batchData_);
    for (size_t i = 0; i < offsets_.size(); ++i) {
        if (offsets_[i] < 0 && error_.isEmpty()) {
            error_ = QStringLiteral("objeto %1 do PDF não foi gravado").arg(i + 1);
        }
    }
    const qint64 xref = offset_;
    const QByteArray count = QByteArray::number(static_cast<qsizetype>(offsets_.size()) + 1);
    put("xref\n0 " + count + "\n0000000000 65535 f \n");
    char entry[21];
    for (const qint64 offset : offsets_) {
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        put(entry, 20);
    }
    put("trailer\n<</Size " + count + "/Root " + QByteArray::number(catalog) + " 0 R/Info " +
        QByteArray::number(info) + " 0 R/ID[<" + id.toHex() + "><" + id.toHex() +
        ">]>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    flush();
    return error_.isEmpty();
}

void PdfFile::put(const QByteArray& bytes) {
    put(bytes.constData(), bytes.size());
}

void PdfFile::put(const char* bytes, qsizetype size) {
    // Counts bytes still in the buffer too, so it is the position in the finished file whatever
    // has reached the device.
    offset_ += size;
    if (size >= kBufferSize) {
        // A large block skips the buffer, so what was put before it has to go out first.
        flush();
        if (error_.isEmpty() && device_.write(bytes, size) != size) {
            error_ = device_.errorString();
        }
        return;
    }
    buffer_.append(bytes, size);
    if (buffer_.size() >= kBufferSize) {
        flush();
    }
}

void PdfFile::flush() {
    if (!buffer_.isEmpty() && error_.isEmpty() && device_.write(buffer_) != buffer_.size()) {
        error_ = device_.errorString();
    }
    // Cleared after an error too, so the buffer does not keep growing while output is being
    // dropped.
    buffer_.clear();
}

char* formatNumber(char* at, double value) {
    // Thousandths of a point are far below what any printer resolves.
    const double thousandths = std::round(value * 1000.0);
    if (std::abs(thousandths) < 1e15) {
        // Exactly a whole number of thousandths: written with integer
        // arithmetic, digit for digit what the fixed notation below gives.
        auto count = static_cast<long long>(thousandths);
        if (count < 0) {
            *at++ = '-';
            count = -count;
        } else if (count == 0) {
            *at++ = '0';
            return at;
        }
        at = std::to_chars(at, at + 20, count / 1000).ptr;
        auto fraction = static_cast<int>(count % 1000);
        if (fraction != 0) {
            *at++ = '.';
            for (int unit = 100; fraction != 0; unit /= 10) {
                *at++ = static_cast<char>('0' + fraction / unit);
                fraction %= unit;
            }
        }
        return at;
    }
    const double rounded = thousandths / 1000.0;  // huge or not a number
    const std::to_chars_result written =
        std::to_chars(at, at + kNumberSize, rounded, std::chars_format::fixed, 3);
    if (written.ec != std::errc()) {
        *at = '0';  // too long to write: far beyond any page
        return at + 1;
    }
    char* end = written.ptr;
    while (end[-1] == '0') {
        --end;
    }
    if (end[-1] == '.') {
        --end;
    }
    return end;
}

void appendNumber(QByteArray& out, double value) {
    char text[kNumberSize];
    out.append(text, formatNumber(text, value) - text);
}

void appendNumber(std::string& out, double value) {
    char text[kNumberSize];
    out.append(text, formatNumber(text, value));
}

QByteArray pdfTextString(const QString& text) {
    // The byte order mark tells readers the string is UTF-16, high byte first. "A" becomes
    // <feff0041>; hex digits need no escaping.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex() + '>';
}

}  // namespace engine
