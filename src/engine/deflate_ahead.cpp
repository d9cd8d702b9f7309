#include "engine/deflate_ahead.h"

#include <new>

namespace engine {

namespace {

// qCompress puts a four-byte length of its own before the zlib stream. No
// memory for it gives an empty array here, never an exception on this thread.
QByteArray deflated(const QByteArray& data, int level) {
    try {
        const QByteArray packed = qCompress(data, level);
        return packed.size() <= 4 ? QByteArray() : packed.sliced(4);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace

DeflateAhead::DeflateAhead(int level) : level_(level) {}

// The thread's stop request wakes its wait; std::jthread joins it.
DeflateAhead::~DeflateAhead() = default;

void DeflateAhead::start(QByteArray data) {
    if (!thread_.joinable()) {
        thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }
    {
        const std::lock_guard lock(mutex_);
        input_ = std::move(data);
    }
    changed_.notify_all();
}

QByteArray DeflateAhead::take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return output_.has_value(); });
    QByteArray result = std::move(*output_);
    output_.reset();
    return result;
}

void DeflateAhead::run(const std::stop_token& stop) {
    for (;;) {
        QByteArray data;
        {
            std::unique_lock lock(mutex_);
            if (!changed_.wait(lock, stop, [this] { return input_.has_value(); })) {
                return;
            }
            data = std::move(*input_);
            input_.reset();
        }
        QByteArray packed = deflated(data, level_);
        {
            const std::lock_guard lock(mutex_);
            output_ = std::move(packed);
        }
        changed_.notify_all();
    }
}

}  // namespace engine
