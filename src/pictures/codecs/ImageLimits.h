#pragma once

#include <cstdint>

namespace Codecs {

// The largest image any reader of this folder decodes. A file declares its size long before its
// pixels, so a damaged or hostile header could otherwise make the program allocate gigabytes for
// a picture that is never there. No picture a disc shows comes near these.
inline constexpr std::int64_t kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImageBytes = std::int64_t{256} * 1024 * 1024;
inline constexpr std::int64_t kMaxImagePixels = kMaxImageBytes / 4;

// Whether an image of this size may be decoded: both sides at least 1 and at most kMaxImageSide,
// and no more than kMaxImagePixels pixels.
bool FitsImageLimits(std::int64_t width, std::int64_t height);

}  // namespace Codecs
