/*
 * Reads bounds-checked fields from a byte span. Every read goes through Take, which uses Slice for
 * its bounds check and sets a failure flag that never clears. A failed read yields an empty field,
 * and Unsigned turns that into zero.
 */
#include "pictures/codecs/ByteReader.h"

namespace Codecs {

std::optional<Bytes> Slice(Bytes bytes, std::uint64_t offset, std::uint64_t count) {
    // The offset is checked before size minus offset is taken, so the subtraction cannot wrap.
    // Count is compared with the remaining bytes rather than offset plus count, which could
    // overflow. For example, offset 10 and count 5 in 12 bytes give 5 > 2, so nothing is returned.
    if (offset > bytes.size() || count > bytes.size() - offset) {
        return std::nullopt;
    }
    return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

std::uint8_t ByteReader::U8() {
    return static_cast<std::uint8_t>(Unsigned(1, false));
}

std::uint16_t ByteReader::U16() {
    return static_cast<std::uint16_t>(Unsigned(2, false));
}

std::uint32_t ByteReader::U32() {
    return Unsigned(4, false);
}

std::int32_t ByteReader::I32() {
    return static_cast<std::int32_t>(Unsigned(4, false));
}

std::uint32_t ByteReader::U32BigEndian() {
    return Unsigned(4, true);
}

Bytes ByteReader::Take(std::uint64_t count) {
    // After a failure, Take never slices again, and the position stays where the first bad read
    // left it.
    const std::optional<Bytes> taken = failed_ ? std::nullopt : Slice(bytes_, position_, count);
    if (!taken) {
        failed_ = true;
        return {};
    }
    position_ += taken->size();
    return *taken;
}

std::uint32_t ByteReader::Unsigned(int size, bool bigEndian) {
    const Bytes field = Take(static_cast<std::uint64_t>(size));
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // For the bytes 01 02 03 04, little-endian gives 0x04030201 and big-endian gives
        // 0x01020304.
        const std::size_t shift = 8 * (bigEndian ? field.size() - 1 - i : i);
        value |= static_cast<std::uint32_t>(field[i]) << shift;
    }
    return value;
}

}  // namespace Codecs
