/*
 * Stores many strings compactly: append() packs short texts as UTF-8 into shared blocks and gives
 * a long one its own block, while at() finds a text through its entry and decodes a new QString.
 */
#include "engine/text_column.h"

#include <limits>
#include <stdexcept>

namespace engine {

namespace {

constexpr qsizetype kBlockSize = 64 * 1024;

}  // namespace

void TextColumn::append(QStringView text) {
    if (text.isEmpty()) {
        entries_.push_back({});
        return;
    }
    if (blocks_.size() >= std::numeric_limits<quint32>::max()) {
        throw std::length_error("textos demais num campo");
    }
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() >= kWholeBlock) {
        entries_.push_back({static_cast<quint32>(blocks_.size()), 0, kWholeBlock});
        blocks_.push_back(std::move(utf8));
        // at() returns the whole block for such an entry, so nothing more may be added to it.
        lastBlockOpen_ = false;
        return;
    }
    // A block ends at 65536 bytes and the new text has at least one, so its offset is at most
    // 65535 and fits a quint16.
    if (!lastBlockOpen_ || blocks_.back().size() + utf8.size() > kBlockSize) {
        blocks_.emplace_back();
        blocks_.back().reserve(kBlockSize);
        lastBlockOpen_ = true;
    }
    QByteArray& block = blocks_.back();
    entries_.push_back({static_cast<quint32>(blocks_.size() - 1),
                        static_cast<quint16>(block.size()), static_cast<quint16>(utf8.size())});
    block.append(utf8);
}

QString TextColumn::at(size_t i) const {
    const Entry& entry = entries_[i];
    if (entry.length == 0) {
        return QString();
    }
    const QByteArray& block = blocks_[entry.block];
    if (entry.length == kWholeBlock) {
        return QString::fromUtf8(block);
    }
    return QString::fromUtf8(block.constData() + entry.offset, entry.length);
}

void TextColumn::clear() {
    blocks_.clear();
    entries_.clear();
    lastBlockOpen_ = false;
}

}  // namespace engine
