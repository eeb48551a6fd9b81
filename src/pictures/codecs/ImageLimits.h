#pragma once

#include <cstdint>

namespace Codecs {

// The largest image any reader of this folder decodes. A file declares its size long before its
// pixels, so a damaged or hostile header could otherwise make the program allocate gigabytes for
// a picture that is never there. The memory an image takes is what is limited: a side may be as
// long as the pixels allow, up to the longest that Qt's images hold and its painter draws,
// stretched or not, at 32 bits a pixel (2^25; Qt refuses 2^26). No picture a disc shows comes
// near these.
inline constexpr std::int64_t kMaxImageSide = std::int64_t{1} << 25;
inline constexpr std::int64_t kMaxImageBytes = std::int64_t{256} * 1024 * 1024;
inline constexpr std::int64_t kMaxImagePixels = kMaxImageBytes / 4;

// The width and height a picture file declares.
struct ImageSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Whether an image of this size may be decoded: both sides at least 1 and at most kMaxImageSide,
// and no more than kMaxImagePixels pixels.
bool FitsImageLimits(std::int64_t width, std::int64_t height);

}  // namespace Codecs
