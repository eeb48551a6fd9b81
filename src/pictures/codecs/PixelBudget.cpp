/*
 * Charges each image's pixels against one allowance per file, refusing any image that would
 * overdraw it.
 */
#include "pictures/codecs/PixelBudget.h"

namespace Codecs {

bool PixelBudget::Spend(std::int64_t width, std::int64_t height) {
    if (!FitsImageLimits(width, height) || width * height > left_) {
        return false;
    }
    left_ -= width * height;
    return true;
}

}  // namespace Codecs
