// The texts of one dataset field, one a record, kept as UTF-8 in large
// blocks: a request of hundreds of thousands of records costs about its own
// size, with no allocation a value. Owned by its Dataset; main thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace engine {

class TextColumn {
  public:
    // Room for that many values, when the count is known beforehand.
    void reserve(size_t count) { entries_.reserve(count); }
    // Adds a value after the last one.
    void append(QStringView text);
    // The value of record i (0 <= i < size()).
    QString at(size_t i) const;
    bool isEmptyAt(size_t i) const { return entries_[i].length == 0; }
    size_t size() const { return entries_.size(); }
    void clear();

  private:
    struct Entry {
        quint32 block = 0;   // index in blocks_
        quint16 offset = 0;  // where the value starts in its block
        quint16 length = 0;  // its UTF-8 bytes (0: empty); kWholeBlock: the whole block
    };
    static constexpr quint16 kWholeBlock = 0xFFFF;
    // Blocks of 64 KiB are filled up to the capacity reserved for them and
    // never grow past it, so values already stored never move. A value of
    // kWholeBlock bytes or more gets a block of its own.
    std::vector<QByteArray> blocks_;
    std::vector<Entry> entries_;
    bool lastBlockOpen_ = false;  // the last block takes more values
};

}  // namespace engine
