// Deflates one stream on a thread of its own while the PDF writer goes on
// with the next page. Owned by one PdfFile and called from its thread only;
// at most one stream is in flight: start() after take(). The thread starts
// with the first stream and is joined by the destructor.
#pragma once

#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

class DeflateAhead {
  public:
    explicit DeflateAhead(int level);
    ~DeflateAhead();
    DeflateAhead(const DeflateAhead&) = delete;
    DeflateAhead& operator=(const DeflateAhead&) = delete;

    // Hands data over; returns at once.
    void start(QByteArray data);
    // Waits for the stream given to start(): a zlib stream (RFC 1950), or an
    // empty array when there was no memory to deflate it.
    QByteArray take();

  private:
    void run(const std::stop_token& stop);

    const int level_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<QByteArray> input_;
    std::optional<QByteArray> output_;
    std::jthread thread_;  // last: stopped and joined before the members above go
};

}  // namespace engine
