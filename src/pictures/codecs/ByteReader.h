#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Codecs {

using Bytes = std::span<const std::uint8_t>;

// The count bytes at offset, or nothing when they do not all lie inside the buffer. Offsets and
// sizes come straight from files, so the check cannot overflow whatever they hold.
std::optional<Bytes> Slice(Bytes bytes, std::uint64_t offset, std::uint64_t count);

// Reads the fields of a file one after another without ever reading past its buffer. A read that
// does not fit yields zero and marks the reader failed for good, so a parser can read a whole
// header and check once at its end.
class ByteReader {
  public:
    explicit ByteReader(Bytes bytes) : bytes_(bytes) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32();
    // PNG, unlike the Windows formats, stores its numbers most significant byte first.
    std::uint32_t U32BigEndian();
    // The next count bytes; empty once the reader has failed.
    Bytes Take(std::uint64_t count);
    void Skip(std::uint64_t count) { Take(count); }

    bool Failed() const { return failed_; }
    std::size_t Position() const { return position_; }

  private:
    std::uint32_t Unsigned(int size, bool bigEndian);

    Bytes bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

}  // namespace Codecs
