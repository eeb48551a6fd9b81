#pragma once

#include "pictures/codecs/ByteReader.h"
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

}  // namespace Codecs
