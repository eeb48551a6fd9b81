#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/Result.h"
#include "pictures/codecs/RgbaImage.h"

namespace Codecs {

// Reads a Windows bitmap file: "BM", the 14-byte file header, an OS/2 1.x, OS/2 2.x or Windows
// bitmap header (up to V5), the channel masks where a BITMAPINFOHEADER is followed by them, and
// the colour table, with the pixels following directly; the file header's pixel offset is not
// used. Pixels of 1, 4, 8, 16, 24 and 32 bits, uncompressed, with channel masks or (8 and 4 bits)
// run-length compressed, stored bottom-up or (uncompressed only) top-down. Pixels the file is too
// short for, or that run-length data leaves out, stay black. All pixels are opaque.
//
// Failures carry the messages the program shows: "Stream read error" for a file that ends inside
// its headers, its masks or its colour table, and "Bitmap image is not valid" for a file without
// "BM", with a plane count other than 1, a size beyond the limits of ImageLimits, or a form this
// reader does not decode (2 or 64 bits, JPEG, PNG, Huffman or RLE24 compression).
Result<RgbaImage> ReadBitmapFile(Bytes bytes);

// Reads a packed bitmap, a bitmap file without its 14-byte file header, as rich-text articles and
// clipboards hold them: what follows that header in a file, decoded and failing the same way.
Result<RgbaImage> ReadPackedDib(Bytes bytes);

// The size a bitmap file's header declares, read without the limits of ImageLimits, for telling
// an editor why a picture does not show; nothing for a file whose headers cannot be read.
std::optional<ImageSize> ReadBitmapFileSize(Bytes bytes);

// Rows of an uncompressed bitmap that its file is too short for, which ReadBitmapFile leaves
// black: those stored last, the top of the picture when rows are stored from the bottom.
struct BitmapShortfall {
    int missingRows = 0;
    int height = 0;
    bool bottomUp = true;
};

// The rows a bitmap that ReadBitmapFile reads lacks, for the editors' tools; nothing for a file
// with all of its rows, a run-length compressed one or one it does not read.
std::optional<BitmapShortfall> ReadBitmapShortfall(Bytes bytes);

// The pixels of a bitmap of 8 bits per pixel as the file stores them: colour-table indexes, one
// byte a pixel, each row padded to whole 32-bit words (rowBytes), here rows from the top. With the
// colour table, cut or filled up with opaque black to 256 entries, every index stands for the
// pixel ReadBitmapFile decodes, in a quarter of its memory.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
    std::vector<std::uint32_t> colors;
    std::vector<std::uint8_t> indexes;
};

// The pixels of a bitmap that ReadBitmapFile reads, stored uncompressed with 8 bits per pixel and
// with all of its rows, as an IndexedImage; nothing for any other file, which only
// ReadBitmapFile reads or explains.
std::optional<IndexedImage> ReadIndexedBitmapFile(Bytes bytes);

}  // namespace Codecs
