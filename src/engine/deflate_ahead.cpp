#include "engine/deflate_ahead.h"

#include <new>

namespace engine {

DeflateAhead::DeflateAhead(int level) : level_(level) {}

// The thread's stop request wakes its wait; std::jthread joins it.
DeflateAhead::~DeflateAhead() = default;

// qCompress puts a four-byte length of its own before the zlib stream. No
// memory for it gives an empty array here, never an exception on the thread.
QByteArray DeflateAhead::deflated(const QByteArray& data) const {
    try {
        const QByteArray packed = qCompress(data, level_);
        return packed.size() <= 4 ? QByteArray() : packed.sliced(4);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

void DeflateAhead::deflate(std::vector<QByteArray>& streams) const {
    for (QByteArray& stream : streams) {
        stream = deflated(stream);
    }
}

void DeflateAhead::start(std::vector<QByteArray> streams) {
    if (!thread_.joinable()) {
        thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }
    {
        const std::lock_guard lock(mutex_);
        input_ = std::move(streams);
    }
    changed_.notify_all();
}

std::vector<QByteArray> DeflateAhead::take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return output_.has_value(); });
    std::vector<QByteArray> result = std::move(*output_);
    output_.reset();
    return result;
}

void DeflateAhead::run(const std::stop_token& stop) {
    for (;;) {
        std::vector<QByteArray> streams;
        {
            std::unique_lock lock(mutex_);
            if (!changed_.wait(lock, stop, [this] { return input_.has_value(); })) {
                return;
            }
            streams = std::move(*input_);
            input_.reset();
        }
        deflate(streams);
        {
            const std::lock_guard lock(mutex_);
            output_ = std::move(streams);
        }
        changed_.notify_all();
    }
}

}  // namespace engine
