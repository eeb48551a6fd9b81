#pragma once

#include <QImage>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace DemoCdCheck {

// Writes PNG files on worker threads while the pages go on being drawn.
class PngWriter {
  public:
    PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    // Waits for every file handed over.
    ~PngWriter();
    void Write(QImage picture, std::string path);
    // Waits for every file handed over; false when one could not be written.
    bool Finish();

  private:
    void Work();
    // Encodes and writes the oldest waiting picture, unlocking meanwhile;
    // false when none waits.
    bool TakeOne(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<QImage, std::string>> queue_;
    int busy_ = 0;
    bool stopping_ = false;
    bool failed_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace DemoCdCheck
