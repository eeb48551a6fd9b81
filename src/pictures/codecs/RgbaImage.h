#pragma once

#include <cstdint>
#include <vector>

namespace Codecs {

// A decoded raster image: width * height pixels as 0xAARRGGBB with straight (not premultiplied)
// alpha, rows from the top. The Qt layers copy it into a QImage of format ARGB32 as it is.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace Codecs
