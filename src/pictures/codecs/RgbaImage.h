#pragma once

#include <cstdint>
#include <vector>

namespace Codecs {

// The alpha bits of an opaque pixel, which alone make it black: what pixels that a file leaves
// out or indexes past its colour table show, and what is added to colours the file stores
// without alpha.
inline constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

// A decoded raster image: width * height pixels as 0xAARRGGBB with straight (not premultiplied)
// alpha, rows from the top. The Qt layers copy it into a QImage of format ARGB32 as it is.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace Codecs
