#pragma once

#include <cstdint>
#include <span>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/RgbaImage.h"

namespace Codecs {

// Decodes run-length compressed pixels of 8 bits (bitCount 8) or 4 bits (bitCount 4) per pixel
// into image, whose pixels are already set to what an undefined pixel shows. The rows are stored
// bottom-up. Runs, absolute runs and moves that reach past a row's end or the image's top are
// cut there; decoding ends at the end-of-bitmap code or where the data ends.
void DecodeDibRle(Bytes data, unsigned bitCount, std::span<const std::uint32_t> colors,
                  RgbaImage& image);

}  // namespace Codecs
