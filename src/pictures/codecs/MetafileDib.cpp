/*
 * Turns the uncompressed bitmaps that metafile records carry into top-down, opaque RGBA images.
 * ReadPackedDib splits a packed bitmap where its colour table ends and passes both parts to
 * ReadMetafileDib, which reads the header and colour table and lets Decode unpack the rows.
 * Bitmaps the checks refuse yield nothing, and all size checks run before any pixels are
 * allocated.
 */
#include "pictures/codecs/MetafileDib.h"

#include <span>
#include <vector>

#include "pictures/codecs/DibHeader.h"
#include "pictures/codecs/DibPixels.h"
#include "pictures/codecs/ImageLimits.h"

namespace Codecs {
namespace {

constexpr unsigned kLargestIndexedDepth = 8;

bool IsDecodedBitCount(unsigned bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

// Entries stored after the header: what it declares, or a full table for the indexed depths
// when it declares none. Only as many as the depth can index are ever used.
std::uint64_t StoredColorEntries(const DibHeader& header) {
    // A declared count stands even past what the depth indexes; 8 bits with none declared give 256
    // entries, 24 bits with none declared give none.
    if (header.colorsUsed != 0 || header.bitCount > kLargestIndexedDepth) {
        return header.colorsUsed;
    }
    return std::uint64_t{1} << header.bitCount;
}

// 16-bit pixels without masks hold five bits each of red, green and blue.
void Unpack555(Bytes row, std::span<std::uint32_t> out) {
    for (std::size_t x = 0; x < out.size(); ++x) {
        const unsigned value = row[2 * x] | unsigned{row[2 * x + 1]} << 8;
        // Repeats the top bits below, so 31 becomes 255 and 16 becomes 132.
        const auto expand = [](unsigned five) { return (five << 3) | (five >> 2); };
        out[x] = kOpaqueBlack | expand((value >> 10) & 0x1F) << 16 |
                 expand((value >> 5) & 0x1F) << 8 | expand(value & 0x1F);
    }
}

std::optional<MetafileDib> Decode(const DibHeader& header, std::span<const std::uint32_t> colors,
                                  Bytes bits) {
    const std::int64_t height = header.height < 0 ? -std::int64_t{header.height} : header.height;
    if (header.planes != 1 || header.compression != kDibCompressionNone ||
        !IsDecodedBitCount(header.bitCount) || !FitsImageLimits(header.width, height)) {
        return std::nullopt;
    }
    const std::uint64_t rowBytes =
        DibRowBytes(static_cast<std::uint64_t>(header.width), header.bitCount);
    // Checked before allocating, so a header cannot allocate more rows than the bits fill.
    if (rowBytes * static_cast<std::uint64_t>(height) > bits.size()) {
        return std::nullopt;
    }
    MetafileDib dib;
    dib.bottomUp = header.height > 0;
    dib.image.width = header.width;
    dib.image.height = static_cast<int>(height);
    const auto width = static_cast<std::size_t>(header.width);
    dib.image.pixels.assign(width * static_cast<std::size_t>(height), kOpaqueBlack);
    for (std::int64_t stored = 0; stored < height; ++stored) {
        const Bytes row = bits.subspan(static_cast<std::size_t>(stored) * rowBytes, rowBytes);
        // Bottom-up rows store the last row first: with height 3, stored row 0 becomes y 2.
        const std::int64_t y = dib.bottomUp ? height - 1 - stored : stored;
        const std::span<std::uint32_t> out(
            dib.image.pixels.data() + static_cast<std::size_t>(y) * width, width);
        // With no compression, 16-bit rows carry no masks and are always 5-5-5.
        if (header.bitCount == 16) {
            Unpack555(row, out);
        } else {
            UnpackDibRow(row, header.bitCount, colors, out);
        }
        // Forces opaque alpha whatever a 32-bit pixel's fourth byte held.
        for (std::uint32_t& pixel : out) {
            pixel |= kOpaqueBlack;
        }
    }
    return dib;
}

}  // namespace

std::optional<MetafileDib> ReadMetafileDib(Bytes info, Bytes bits, bool paletteIndexes) {
    const std::optional<DibHeader> header = ReadDibHeader(info);
    if (!header || paletteIndexes) {
        return std::nullopt;
    }
    // At most 256 entries are read, as no decoded depth indexes further.
    const std::uint64_t entries = std::min<std::uint64_t>(StoredColorEntries(*header),
                                                          std::uint64_t{1} << kLargestIndexedDepth);
    // When info ends inside the table, whatever follows the header is read instead.
    const Bytes table =
        Slice(info, header->headerSize, entries * 4).value_or(info.subspan(header->headerSize));
    const std::vector<std::uint32_t> colors = ReadColorTable(table);
    return Decode(*header, colors, bits);
}

std::optional<MetafileDib> ReadPackedDib(Bytes packed, bool paletteIndexes) {
    const std::optional<DibHeader> header = ReadDibHeader(packed);
    if (!header) {
        return std::nullopt;
    }
    // The unclamped count places the rows past every declared entry, in 64 bits so the sum cannot
    // wrap: a 40-byte header at 8 bits with none declared gives 40 + 256 * 4 = 1064.
    const std::uint64_t bitsOffset =
        std::uint64_t{header->headerSize} + StoredColorEntries(*header) * 4;
    if (bitsOffset > packed.size()) {
        return std::nullopt;
    }
    return ReadMetafileDib(packed.first(static_cast<std::size_t>(bitsOffset)),
                           packed.subspan(static_cast<std::size_t>(bitsOffset)), paletteIndexes);
}

}  // namespace Codecs
