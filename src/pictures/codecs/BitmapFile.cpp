#include "pictures/codecs/BitmapFile.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "pictures/codecs/DibBitFields.h"
#include "pictures/codecs/DibHeader.h"
#include "pictures/codecs/DibPixels.h"
#include "pictures/codecs/DibRle.h"
#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/PixelMemory.h"

namespace Codecs {
namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kLargestColorTable = 256;
constexpr unsigned kCoreColorEntryBytes = 3;
constexpr unsigned kColorEntryBytes = 4;
constexpr unsigned kIndexedBitCount = 8;

Failure NotValid() {
    return Failure{"Bitmap image is not valid"};
}
Failure StreamReadError() {
    return Failure{"Stream read error"};
}

bool IsMaskedBitCount(unsigned bitCount) {
    return bitCount == 16 || bitCount == 32;
}

bool IsDecodable(const DibHeader& header) {
    const unsigned bitCount = header.bitCount;
    switch (header.compression) {
        case kDibCompressionNone:
            return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 ||
                   IsMaskedBitCount(bitCount);
        // Run-length data has no way to say its rows go top-down.
        case kDibCompressionRle8:
            return bitCount == 8 && header.height > 0;
        case kDibCompressionRle4:
            return bitCount == 4 && header.height > 0;
        case kDibCompressionBitFields:
        case kDibCompressionAlphaBitFields:
            return header.form == DibHeaderForm::Windows && IsMaskedBitCount(bitCount);
        default:
            return false;
    }
}

bool IsRunLength(const DibHeader& header) {
    return header.compression == kDibCompressionRle8 || header.compression == kDibCompressionRle4;
}

// Bytes of masks that follow a BITMAPINFOHEADER; longer headers hold their masks themselves.
std::uint64_t TrailingMaskBytes(const DibHeader& header) {
    if (header.headerSize != kDibInfoHeaderSize) {
        return 0;
    }
    switch (header.compression) {
        case kDibCompressionBitFields:
            return 12;
        case kDibCompressionAlphaBitFields:
            return 16;  // the alpha mask is skipped, as every pixel is opaque
        default:
            return 0;
    }
}

// Entries stored after the header and masks: what it declares, or a full table for the indexed
// depths when it declares none. OS/2 1.x headers declare nothing and always store a full table.
std::uint64_t StoredColorEntries(const DibHeader& header) {
    if (header.form == DibHeaderForm::Os2Core || (header.colorsUsed == 0 && header.bitCount <= 8)) {
        return header.bitCount <= 8 ? std::uint64_t{1} << header.bitCount : 0;
    }
    return header.colorsUsed;
}

// The masks of a masked depth; nothing when they are not each one run of bits.
std::optional<DibBitFields> ReadBitFields(const DibHeader& header, Bytes trailingMasks) {
    if (header.compression == kDibCompressionNone) {
        return DibBitFields::Defaults(header.bitCount);
    }
    if (trailingMasks.empty()) {
        return DibBitFields::FromMasks(header.redMask, header.greenMask, header.blueMask);
    }
    ByteReader reader(trailingMasks);
    const std::uint32_t red = reader.U32();
    const std::uint32_t green = reader.U32();
    const std::uint32_t blue = reader.U32();
    return DibBitFields::FromMasks(red, green, blue);
}

// Unpacks the stored rows through unpackRow(row, out), which receives whole pixels only. A row the
// data ends inside gives the pixels it holds; the rows after it stay black. The image is built
// row by row in its own order, so that each row is filled while it is in the cache.
template <typename UnpackRow>
void UnpackRows(Bytes pixels, const DibHeader& header, RgbaImage& image, UnpackRow unpackRow) {
    const auto width = static_cast<std::size_t>(image.width);
    const std::uint64_t rowBytes = DibRowBytes(width, header.bitCount);
    const bool bottomUp = header.height > 0;
    ReservePixels(image.pixels, width * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::size_t start = image.pixels.size();
        image.pixels.resize(start + width, kOpaqueBlack);
        const int stored = bottomUp ? image.height - 1 - y : y;
        const std::uint64_t offset = static_cast<std::uint64_t>(stored) * rowBytes;
        if (offset < pixels.size()) {
            const Bytes row = pixels.subspan(offset, std::min(rowBytes, pixels.size() - offset));
            const std::size_t complete = std::min(width, row.size() * 8 / header.bitCount);
            unpackRow(row, std::span(image.pixels).subspan(start, complete));
        }
    }
}

// A negative height stands for rows stored from the top.
std::int64_t RowCount(const DibHeader& header) {
    return header.height < 0 ? -std::int64_t{header.height} : header.height;
}

// What a bitmap file holds before its pixels, checked: the header, the height as a row count,
// the colour table as colours, the masks of a masked depth and the pixel data that follows.
struct StoredBitmap {
    DibHeader header;
    int height = 0;
    std::vector<std::uint32_t> colors;
    std::optional<DibBitFields> bitFields;
    Bytes pixels;
};

// A packed bitmap: the bitmap header, masks, colour table and pixels, as a file holds them after
// its file header.
Result<StoredBitmap> ReadStoredDib(Bytes dib) {
    ByteReader reader(dib);
    const std::uint32_t headerSize = reader.U32();
    if (reader.Failed()) {
        return StreamReadError();
    }
    if (!IsBitmapHeaderSize(headerSize)) {
        return NotValid();
    }
    const std::optional<DibHeader> header = ReadBitmapHeader(dib);
    if (!header) {
        return StreamReadError();
    }
    const std::int64_t height = RowCount(*header);
    if (header->planes != 1 || !IsDecodable(*header) || !FitsImageLimits(header->width, height)) {
        return NotValid();
    }
    reader.Skip(header->headerSize - 4);
    const Bytes trailingMasks = reader.Take(TrailingMaskBytes(*header));
    const unsigned entryBytes =
        header->form == DibHeaderForm::Os2Core ? kCoreColorEntryBytes : kColorEntryBytes;
    const Bytes table = reader.Take(StoredColorEntries(*header) * entryBytes);
    if (reader.Failed()) {
        return StreamReadError();
    }
    StoredBitmap bitmap;
    if (IsMaskedBitCount(header->bitCount)) {
        bitmap.bitFields = ReadBitFields(*header, trailingMasks);
        if (!bitmap.bitFields) {
            return NotValid();
        }
    }
    bitmap.header = *header;
    bitmap.height = static_cast<int>(height);
    // Only as many entries as the depth can index are used, so a table that claims more is cut
    // and nothing is ever written past it.
    bitmap.colors = ReadColorTable(
        table.first(std::min<std::size_t>(table.size(), kLargestColorTable * entryBytes)),
        entryBytes);
    bitmap.pixels = dib.subspan(reader.Position());
    return bitmap;
}

Result<StoredBitmap> ReadStoredBitmap(Bytes bytes) {
    ByteReader reader(bytes);
    const Bytes fileHeader = reader.Take(kFileHeaderSize);
    if (reader.Failed()) {
        return StreamReadError();
    }
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        return NotValid();
    }
    return ReadStoredDib(bytes.subspan(kFileHeaderSize));
}

Result<RgbaImage> DecodeStoredBitmap(const Result<StoredBitmap>& stored) {
    if (!stored.Ok()) {
        return Failure{stored.Message()};
    }
    const StoredBitmap& bitmap = stored.Value();
    const DibHeader& header = bitmap.header;
    RgbaImage image;
    image.width = header.width;
    image.height = bitmap.height;
    const unsigned bitCount = header.bitCount;
    if (IsRunLength(header)) {
        ReservePixels(image.pixels, static_cast<std::size_t>(image.width) *
                                        static_cast<std::size_t>(image.height));
        image.pixels.assign(
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
            kOpaqueBlack);
        DecodeDibRle(bitmap.pixels, bitCount, bitmap.colors, image);
    } else if (bitmap.bitFields) {
        UnpackRows(bitmap.pixels, header, image, [&](Bytes row, std::span<std::uint32_t> out) {
            bitmap.bitFields->UnpackRow(row, bitCount, out);
        });
    } else {
        UnpackRows(bitmap.pixels, header, image, [&](Bytes row, std::span<std::uint32_t> out) {
            UnpackDibRow(row, bitCount, bitmap.colors, out);
        });
    }
    return image;
}

}  // namespace

std::optional<ImageSize> ReadBitmapFileSize(Bytes bytes) {
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    const std::optional<DibHeader> header = ReadBitmapHeader(bytes.subspan(kFileHeaderSize));
    if (!header) {
        return std::nullopt;
    }
    return ImageSize{header->width, RowCount(*header)};
}

std::optional<BitmapShortfall> ReadBitmapShortfall(Bytes bytes) {
    Result<StoredBitmap> stored = ReadStoredBitmap(bytes);
    if (!stored.Ok() || IsRunLength(stored.Value().header)) {
        return std::nullopt;
    }
    const StoredBitmap& bitmap = stored.Value();
    const std::uint64_t rowBytes =
        DibRowBytes(static_cast<std::size_t>(bitmap.header.width), bitmap.header.bitCount);
    const std::uint64_t wholeRows = rowBytes == 0 ? bitmap.height : bitmap.pixels.size() / rowBytes;
    if (wholeRows >= static_cast<std::uint64_t>(bitmap.height)) {
        return std::nullopt;
    }
    return BitmapShortfall{.missingRows = bitmap.height - static_cast<int>(wholeRows),
                           .height = bitmap.height,
                           .bottomUp = bitmap.header.height > 0};
}

Result<RgbaImage> ReadBitmapFile(Bytes bytes) {
    return DecodeStoredBitmap(ReadStoredBitmap(bytes));
}

Result<RgbaImage> ReadPackedDib(Bytes bytes) {
    return DecodeStoredBitmap(ReadStoredDib(bytes));
}

std::optional<IndexedImage> ReadIndexedBitmapFile(Bytes bytes) {
    const Result<StoredBitmap> stored = ReadStoredBitmap(bytes);
    if (!stored.Ok()) {
        return std::nullopt;
    }
    const StoredBitmap& bitmap = stored.Value();
    const DibHeader& header = bitmap.header;
    if (header.compression != kDibCompressionNone || header.bitCount != kIndexedBitCount) {
        return std::nullopt;
    }
    const auto rowBytes = static_cast<std::size_t>(
        DibRowBytes(static_cast<std::uint64_t>(header.width), kIndexedBitCount));
    const auto height = static_cast<std::size_t>(bitmap.height);
    // Rows the file is too short for show black, which no index stands for.
    if (bitmap.pixels.size() / rowBytes < height) {
        return std::nullopt;
    }
    IndexedImage image;
    image.width = header.width;
    image.height = bitmap.height;
    image.rowBytes = rowBytes;
    image.colors = bitmap.colors;
    image.colors.resize(kLargestColorTable, kOpaqueBlack);
    ReservePixels(image.indexes, rowBytes * height);
    const bool bottomUp = header.height > 0;
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t storedRow = bottomUp ? height - 1 - y : y;
        const Bytes row = bitmap.pixels.subspan(storedRow * rowBytes, rowBytes);
        image.indexes.insert(image.indexes.end(), row.begin(), row.end());
    }
    return image;
}

}  // namespace Codecs
