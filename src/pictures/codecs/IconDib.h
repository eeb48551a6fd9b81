#pragma once

#include <optional>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/PixelBudget.h"
#include "pictures/codecs/RgbaImage.h"

namespace Codecs {

struct IconDib {
    RgbaImage image;
    int bitCount = 0;
};

// Decodes the bitmap of an icon or cursor image: a DIB whose height counts two images, the colour
// image and under it a 1-bit mask that makes pixels transparent. Rows are stored bottom-up. A
// 32-bit image with any non-zero alpha uses its alpha instead, as images made for alpha-blending
// desktops carry a mask only for older systems. Nothing for a bitmap that is damaged, cut short
// or of a kind icons do not use, or whose pixels the budget does not allow.
std::optional<IconDib> ReadIconDib(Bytes bytes, PixelBudget& budget);

}  // namespace Codecs
