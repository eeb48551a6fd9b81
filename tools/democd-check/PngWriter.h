#pragma once

#include <QImage>
#include <QSize>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace DemoCdCheck {

// Writes PNG files on worker threads while the pages go on being drawn.
class PngWriter {
  public:
    // A picture, the file it goes to, and a thumbnail of it scaled down to
    // thumbSize when thumbPath is given.
    struct Job {
        QImage picture;
        std::string path;
        std::string thumbPath;
        QSize thumbSize;
    };

    PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    // Waits for every file handed over.
    ~PngWriter();
    void Write(Job job);
    // Waits for every file handed over; false when one could not be written.
    bool Finish();

  private:
    void Work();
    // Encodes and writes the oldest waiting picture, unlocking meanwhile;
    // false when none waits.
    bool TakeOne(std::unique_lock<std::mutex>& lock);

    // Pictures that may wait for a worker: a few hundred kilobytes each.
    static constexpr std::size_t kMostWaiting = 8;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    int busy_ = 0;
    bool stopping_ = false;
    bool failed_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace DemoCdCheck
