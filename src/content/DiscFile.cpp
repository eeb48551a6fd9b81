/*
 * Wraps a POSIX descriptor that Open hands out only for regular files, checked with fstat after a
 * non-blocking open. The object owns the descriptor and closes it when destroyed, and a move
 * passes ownership by leaving -1 behind.
 */
#include "content/DiscFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "content/PathResolver.h"

std::optional<DiscFile> DiscFile::Open(std::string_view name) {
    const std::filesystem::path path = PathResolver::ResolvePath(name);
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    // The descriptor is closed here because no DiscFile owns it yet.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return DiscFile(descriptor, static_cast<std::uintmax_t>(status.st_size));
}

DiscFile::DiscFile(DiscFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

DiscFile& DiscFile::operator=(DiscFile&& other) noexcept {
    if (this != &other) {
        // Closing first keeps the old descriptor from staying open unowned; the self check keeps
        // self-assignment from closing its own.
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = other.size_;
    }
    return *this;
}

DiscFile::~DiscFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::size_t DiscFile::Read(std::span<char> buffer) {
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        // A read cut short by a signal is retried; any other error reads as the end of the file.
        if (errno != EINTR) {
            return 0;
        }
    }
}

std::vector<std::uint8_t> DiscFile::ReadAll(std::uintmax_t limit) {
    // Sized from the size at opening, so a size of 10 with a limit of 4 gives 4 bytes; the resize
    // trims when the file ends early.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(size_, limit)));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::size_t count =
            Read(std::span(reinterpret_cast<char*>(bytes.data()) + filled, bytes.size() - filled));
        if (count == 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}
