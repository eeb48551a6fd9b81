#pragma once

#include <cstdint>
#include <optional>

#include "pictures/codecs/ByteReader.h"

namespace Codecs {

// The BITMAPINFOHEADER that starts a device-independent bitmap, the pixel store of Windows
// bitmaps, icons and cursors. Later versions of the header (V4, V5) only add fields at its end;
// they are accepted and their extra fields skipped, since the colour table follows the header
// whatever its size.
struct DibHeader {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
};

inline constexpr std::uint32_t kDibInfoHeaderSize = 40;
// Uncompressed pixels, the only kind icons use.
inline constexpr std::uint32_t kDibCompressionNone = 0;

// The header at the start of bytes; nothing when it is shorter than a BITMAPINFOHEADER or claims
// more bytes than there are.
std::optional<DibHeader> ReadDibHeader(Bytes bytes);

}  // namespace Codecs
