/*
 * Checks a declared image size against the side and pixel limits.
 */
#include "pictures/codecs/ImageLimits.h"

namespace Codecs {

bool FitsImageLimits(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

}  // namespace Codecs
