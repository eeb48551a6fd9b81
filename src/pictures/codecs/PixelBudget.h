#pragma once

#include <cstdint>

#include "pictures/codecs/ImageLimits.h"

namespace Codecs {

// The pixels a reader may still decode for one file. A file can hold many images (the sizes of an
// icon, the frames of an animated cursor) whose entries may even point at the same bytes, so each
// image keeping within the limits is not enough: together they must keep within what a single
// image may take.
class PixelBudget {
  public:
    // Spends the pixels of one image before it is allocated. False, spending nothing, when the
    // image breaks the limits on its own or would exceed what is left.
    bool Spend(std::int64_t width, std::int64_t height);

  private:
    std::int64_t left_ = kMaxImagePixels;
};

}  // namespace Codecs
