#pragma once

#include <cstdint>
#include <optional>

#include "pictures/codecs/ByteReader.h"

namespace Codecs {

// What the IHDR chunk that opens every PNG stream says about the image. The readers here leave
// PNG decoding to the Qt layer, but still need the size to apply the image limits before anyone
// decodes it, and the colour depth to compare PNG images with bitmap ones.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Bits per pixel: the sample depth times the samples a pixel has in its colour type.
    int bitCount = 0;
};

bool StartsWithPngSignature(Bytes bytes);

// The header of the PNG stream that bytes start with; nothing without the signature followed by a
// whole IHDR chunk of a known colour type.
std::optional<PngHeader> ReadPngHeader(Bytes bytes);

}  // namespace Codecs
