#pragma once

#include <cstdint>
#include <optional>

#include "pictures/codecs/ByteReader.h"

namespace Codecs {

// Which family a DIB header belongs to; the same compression number means different things in
// them, and OS/2 1.x colour tables hold three bytes an entry instead of four.
enum class DibHeaderForm {
    Os2Core,  // BITMAPCOREHEADER: 12 bytes, 16-bit unsigned sizes
    Os2,      // OS/2 2.x: 16 to 64 bytes, fields past its size read as zero
    Windows,  // BITMAPINFOHEADER and its longer versions (52, 56, V4 = 108, V5 = 124 bytes)
};

// The header that starts a device-independent bitmap, the pixel store of Windows bitmaps, icons
// and cursors. Longer versions of the header only add fields at its end, so the fields nothing
// here needs (resolution, colour space, profile) are skipped, since the colour table follows the
// header whatever its size.
struct DibHeader {
    DibHeaderForm form = DibHeaderForm::Windows;
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    // The channel masks that headers of 52 bytes and more carry; zero in shorter ones.
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

inline constexpr std::uint32_t kDibInfoHeaderSize = 40;
inline constexpr std::uint32_t kDibCompressionNone = 0;
inline constexpr std::uint32_t kDibCompressionRle8 = 1;
inline constexpr std::uint32_t kDibCompressionRle4 = 2;
// Windows only: OS/2 2.x uses the same numbers for Huffman and RLE24 compressions.
inline constexpr std::uint32_t kDibCompressionBitFields = 3;
inline constexpr std::uint32_t kDibCompressionAlphaBitFields = 6;

// A BITMAPINFOHEADER or a longer version at the start of bytes, as icons use; nothing when it is
// shorter than a BITMAPINFOHEADER or claims more bytes than there are.
std::optional<DibHeader> ReadDibHeader(Bytes bytes);

// Whether a header of this size is one of the forms a bitmap file may use.
bool IsBitmapHeaderSize(std::uint32_t headerSize);

// A header of any form a bitmap file may use at the start of bytes; nothing when its size is not
// one of those forms or the header runs past the end of bytes.
std::optional<DibHeader> ReadBitmapHeader(Bytes bytes);

}  // namespace Codecs
