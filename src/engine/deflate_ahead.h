// Deflates streams on a thread of its own while the PDF writer goes on with
// the next pages. The writer hands them over in batches, so that the two
// threads meet a few times a document instead of at every page: waking the
// other thread costs about as much as deflating a small page. Owned by one
// PdfFile and called from its thread only; at most one batch is in flight:
// start() after take(). The thread starts with the first batch and is joined
// by the destructor.
#pragma once

#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

class DeflateAhead {
  public:
    explicit DeflateAhead(int level);
    ~DeflateAhead();
    DeflateAhead(const DeflateAhead&) = delete;
    DeflateAhead& operator=(const DeflateAhead&) = delete;

    // Hands streams over; returns at once.
    void start(std::vector<QByteArray> streams);
    // Waits for the batch given to start(), in its order: each a zlib stream
    // (RFC 1950), or an empty array when there was no memory to deflate it.
    std::vector<QByteArray> take();
    // Deflates streams in place on the calling thread, as take() gives them.
    void deflate(std::vector<QByteArray>& streams) const;

  private:
    QByteArray deflated(const QByteArray& data) const;
    void run(const std::stop_token& stop);

    const int level_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<std::vector<QByteArray>> input_;
    std::optional<std::vector<QByteArray>> output_;
    std::jthread thread_;  // last: stopped and joined before the members above go
};

}  // namespace engine
