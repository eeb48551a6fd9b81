#include "pictures/codecs/IconDib.h"

#include <algorithm>
#include <span>
#include <vector>

#include "pictures/codecs/DibHeader.h"
#include "pictures/codecs/DibPixels.h"

namespace Codecs {
namespace {

constexpr unsigned kMaskBitCount = 1;
constexpr std::uint32_t kTransparent = 0;

// Where the three parts that follow the header lie within the image's bytes.
struct DibLayout {
    Bytes colorTable;
    Bytes colorRows;
    Bytes maskRows;
};

bool IsIconBitCount(unsigned bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

// Entries stored in the colour table. Indexed images may store fewer than their depth allows,
// never more; the direct-colour depths may carry a table for palette devices, which is skipped.
std::optional<std::uint64_t> ColorTableEntries(const DibHeader& header) {
    if (header.bitCount > 8) {
        return header.colorsUsed;
    }
    const std::uint64_t full = std::uint64_t{1} << header.bitCount;
    if (header.colorsUsed > full) {
        return std::nullopt;
    }
    return header.colorsUsed == 0 ? full : header.colorsUsed;
}

std::optional<DibLayout> LocateParts(Bytes bytes, const DibHeader& header, int width, int height) {
    const std::optional<std::uint64_t> entries = ColorTableEntries(header);
    if (!entries) {
        return std::nullopt;
    }
    ByteReader reader(bytes);
    reader.Skip(header.headerSize);
    DibLayout layout;
    layout.colorTable = reader.Take(*entries * 4);
    layout.colorRows = reader.Take(DibRowBytes(width, header.bitCount) * height);
    layout.maskRows = reader.Take(DibRowBytes(width, kMaskBitCount) * height);
    if (reader.Failed()) {
        return std::nullopt;
    }
    return layout;
}

// Unpacks rows stored bottom-up into an image whose rows go top-down.
std::vector<std::uint32_t> UnpackRows(Bytes rows, unsigned bitCount,
                                      std::span<const std::uint32_t> colors, int width,
                                      int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const std::size_t stride = rows.size() / height;
    for (int y = 0; y < height; ++y) {
        const Bytes row = rows.subspan(static_cast<std::size_t>(height - 1 - y) * stride, stride);
        UnpackDibRow(row, bitCount, colors,
                     std::span(pixels).subspan(static_cast<std::size_t>(y) * width, width));
    }
    return pixels;
}

bool AnyAlpha(const std::vector<std::uint32_t>& pixels) {
    return std::any_of(pixels.begin(), pixels.end(),
                       [](std::uint32_t pixel) { return (pixel & kOpaqueBlack) != 0; });
}

// A set mask bit makes the pixel transparent. Where the colour under a set bit is not black,
// Windows would invert the screen; no Qt cursor or picture can, so those pixels vanish as well.
void ApplyMask(Bytes maskRows, RgbaImage& image) {
    const std::uint32_t maskColors[] = {kOpaqueBlack, kTransparent};
    const std::vector<std::uint32_t> mask =
        UnpackRows(maskRows, kMaskBitCount, maskColors, image.width, image.height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = mask[i] == kOpaqueBlack ? image.pixels[i] | kOpaqueBlack : kTransparent;
    }
}

}  // namespace

std::optional<IconDib> ReadIconDib(Bytes bytes, PixelBudget& budget) {
    const std::optional<DibHeader> header = ReadDibHeader(bytes);
    if (!header || header->compression != kDibCompressionNone ||
        !IsIconBitCount(header->bitCount)) {
        return std::nullopt;
    }
    const int width = header->width;
    const int height = header->height / 2;
    if (!budget.Spend(width, height)) {
        return std::nullopt;
    }
    const std::optional<DibLayout> layout = LocateParts(bytes, *header, width, height);
    if (!layout) {
        return std::nullopt;
    }
    IconDib dib;
    dib.bitCount = header->bitCount;
    dib.image.width = width;
    dib.image.height = height;
    const std::vector<std::uint32_t> colors = ReadColorTable(layout->colorTable);
    dib.image.pixels = UnpackRows(layout->colorRows, header->bitCount, colors, width, height);
    if (header->bitCount != 32 || !AnyAlpha(dib.image.pixels)) {
        ApplyMask(layout->maskRows, dib.image);
    }
    return dib;
}

}  // namespace Codecs
