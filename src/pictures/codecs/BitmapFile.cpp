#include "pictures/codecs/BitmapFile.h"

#include <algorithm>
#include <span>

#include "pictures/codecs/DibHeader.h"
#include "pictures/codecs/DibPixels.h"
#include "pictures/codecs/ImageLimits.h"

namespace Codecs {
namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint64_t kLargestColorTable = 256;

Failure NotValid() {
    return Failure{"Bitmap image is not valid"};
}
Failure StreamReadError() {
    return Failure{"Stream read error"};
}

bool IsDecodedBitCount(unsigned bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

// Entries the file stores after the header: what it declares, or a full
// table for the indexed depths when it declares none.
std::uint64_t StoredColorEntries(const DibHeader& header) {
    if (header.colorsUsed != 0 || header.bitCount > 8) {
        return header.colorsUsed;
    }
    return std::uint64_t{1} << header.bitCount;
}

void UnpackRows(Bytes pixels, const DibHeader& header, std::span<const std::uint32_t> colors,
                RgbaImage& image) {
    const std::uint64_t rowBytes =
        DibRowBytes(static_cast<std::uint64_t>(image.width), header.bitCount);
    const bool bottomUp = header.height > 0;
    for (int stored = 0; stored < image.height; ++stored) {
        const std::optional<Bytes> row = Slice(pixels, stored * rowBytes, rowBytes);
        if (!row) {
            break;  // the file ends here; the rest stays black
        }
        const int y = bottomUp ? image.height - 1 - stored : stored;
        const std::span<std::uint32_t> out(
            image.pixels.data() +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width),
            static_cast<std::size_t>(image.width));
        UnpackDibRow(*row, header.bitCount, colors, out);
        for (std::uint32_t& pixel : out) {
            pixel |= kOpaque;
        }
    }
}

}  // namespace

Result<RgbaImage> ReadBitmapFile(Bytes bytes) {
    ByteReader reader(bytes);
    const Bytes fileHeader = reader.Take(kFileHeaderSize);
    if (reader.Failed()) {
        return StreamReadError();
    }
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        return NotValid();
    }
    const Bytes rest = bytes.subspan(kFileHeaderSize);
    const std::optional<DibHeader> header = ReadDibHeader(rest);
    if (!header) {
        return StreamReadError();
    }
    if (header->planes != 1 || header->compression != kDibCompressionNone ||
        !IsDecodedBitCount(header->bitCount)) {
        return NotValid();
    }
    const std::int64_t height = header->height < 0 ? -std::int64_t{header->height} : header->height;
    if (!FitsImageLimits(header->width, height)) {
        return NotValid();
    }
    reader.Skip(header->headerSize);
    const Bytes table = reader.Take(StoredColorEntries(*header) * 4);
    if (reader.Failed()) {
        return StreamReadError();
    }
    // Only as many entries as the depth can index are used, so a table that
    // claims more is cut and nothing is ever written past it.
    const std::vector<std::uint32_t> colors =
        ReadColorTable(table.first(std::min<std::size_t>(table.size(), kLargestColorTable * 4)));

    RgbaImage image;
    image.width = header->width;
    image.height = static_cast<int>(height);
    image.pixels.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), kOpaque);
    UnpackRows(bytes.subspan(reader.Position()), *header, colors, image);
    return image;
}

}  // namespace Codecs
