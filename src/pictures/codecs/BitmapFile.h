#pragma once

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/Result.h"
#include "pictures/codecs/RgbaImage.h"

namespace Codecs {

// Reads a Windows bitmap file: "BM", the 14-byte file header, a Windows
// bitmap header and the colour table, with the pixel rows following the
// colour table directly. Uncompressed rows of 1, 4, 8, 24 and 32 bits per
// pixel, stored bottom-up or top-down. Rows the file is too short for stay
// black, as a file cut short in its pixels still loads. All pixels are
// opaque.
//
// Failures carry the messages the program shows: "Bitmap image is not
// valid" for a file without "BM", with a plane count other than 1 or a form
// this reader does not decode, and "Stream read error" for a file that ends
// inside its headers or its colour table.
Result<RgbaImage> ReadBitmapFile(Bytes bytes);

}  // namespace Codecs
