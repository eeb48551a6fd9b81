#pragma once

#include <cstdint>
#include <vector>

#include "pictures/codecs/RgbaImage.h"

namespace Codecs {

// One image of an icon or cursor file. Bitmap images are decoded here; PNG images are kept as
// their bytes for the Qt layer to decode, which is why the size and depth are held apart from the
// pixels.
struct IconImage {
    int width = 0;
    int height = 0;
    // Bits per pixel as the image itself stores them, which decides between images of one size.
    int bitCount = 0;
    // The pixel of the image that is the pointer's position when it is used as a cursor.
    int hotspotX = 0;
    int hotspotY = 0;
    // Decoded pixels of a bitmap image; empty for a PNG image.
    RgbaImage pixels;
    // The whole PNG stream of a PNG image; empty for a bitmap image.
    std::vector<std::uint8_t> png;

    bool IsPng() const { return !png.empty(); }
};

}  // namespace Codecs
