#include "PngWriter.h"

#include <libdeflate.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace DemoCdCheck {
namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, out.size() - typeAt));
}

// The rows, each after its filter byte 0, as one zlib stream.
std::vector<std::uint8_t> Deflated(const QImage& rgb) {
    const auto rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        rows.push_back(0);
        const uchar* line = rgb.constScanLine(y);
        rows.insert(rows.end(), line, line + rowBytes);
    }
    // The fastest level of a whole-buffer compressor: about three times the speed of zlib's.
    // Each thread keeps its own.
    thread_local const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)>
        compressor(libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    std::vector<std::uint8_t> deflated(
        libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    deflated.resize(libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(),
                                             deflated.data(), deflated.size()));
    return deflated;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A picture as a PNG file: 8-bit RGB, rows unfiltered, deflated at the
// fastest level. Page pictures are mostly flat colour, which that level
// already shrinks tenfold, and the checker draws many of them.
std::vector<std::uint8_t> EncodePng(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(rgb.width()));
    PutBigEndian(header, static_cast<std::uint32_t>(rgb.height()));
    // 8 bits a sample, colour type 2 (RGB), deflate, no filters chosen, not interlaced.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Deflated(rgb));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace

PngWriter::PngWriter() {
    // The drawing keeps one core busy; the others encode.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned n = 1; n < cores; ++n) {
        workers_.emplace_back([this] { Work(); });
    }
}

PngWriter::~PngWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

// When the drawing outruns the workers, the caller encodes the oldest
// picture itself rather than let the waiting pictures pile up in memory.
void PngWriter::Write(Job job) {
    std::unique_lock lock(mutex_);
    queue_.push_back(std::move(job));
    wake_.notify_one();
    if (queue_.size() > kMostWaiting) {
        TakeOne(lock);
    }
}

// The caller encodes what is still waiting beside the workers, rather than
// sitting idle until they are done.
bool PngWriter::Finish() {
    std::unique_lock lock(mutex_);
    while (TakeOne(lock)) {
    }
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    return !failed_;
}

void PngWriter::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (!TakeOne(lock)) {
            return;
        }
    }
}

bool PngWriter::TakeOne(std::unique_lock<std::mutex>& lock) {
    if (queue_.empty()) {
        return false;
    }
    const Job job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    bool written = WriteFile(job.path, EncodePng(job.picture));
    if (!job.thumbPath.empty()) {
        // Smooth scaling: a fast nearest-pixel one drops the pages' thin lines and small text.
        written = WriteFile(job.thumbPath,
                            EncodePng(job.picture.scaled(job.thumbSize, Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation))) &&
                  written;
    }
    lock.lock();
    failed_ = failed_ || !written;
    --busy_;
    if (queue_.empty() && busy_ == 0) {
        idle_.notify_all();
    }
    return true;
}

}  // namespace DemoCdCheck
