#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A file the disc names, open for reading. Every reader of the disc's files opens them here, so
// that all of them read only regular files: a content file may name a device, a FIFO or a folder
// (by mistake or on purpose), and reading one would never end or would block the program.
class DiscFile {
  public:
    // Opens the file through the path resolver, or gives nothing when the name does not lead to a
    // regular file that can be read. Opening never blocks, whatever the name leads to.
    static std::optional<DiscFile> Open(std::string_view name);

    DiscFile(DiscFile&& other) noexcept;
    DiscFile& operator=(DiscFile&& other) noexcept;
    DiscFile(const DiscFile&) = delete;
    DiscFile& operator=(const DiscFile&) = delete;
    ~DiscFile();

    // The size the file had when it was opened.
    std::uintmax_t Size() const { return size_; }

    // Reads the next bytes into the buffer; 0 at the end of the file or after a read error.
    std::size_t Read(std::span<char> buffer);

    // Reads the file from its current position, at most `limit` bytes.
    std::vector<std::uint8_t> ReadAll(std::uintmax_t limit);

  private:
    DiscFile(int descriptor, std::uintmax_t size) : descriptor_(descriptor), size_(size) {}

    int descriptor_ = -1;
    std::uintmax_t size_ = 0;
};
