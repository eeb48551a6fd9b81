// Runs the JPEG reader over arbitrary bytes, reading the header and decoding with and without a
// palette, and checks that a decoded image has the header's size, within the limits, and holds
// only opaque pixels.
//
// A few hundred bytes can declare a picture of tens of millions of pixels, which the decoder then
// fills for seconds without finding anything new; such pictures only have their header read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/JpegFile.h"

namespace {

constexpr std::int64_t kMaxDecodedPixels = 1 << 20;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Codecs::Bytes bytes(data, size);
    const auto header = Codecs::ReadJpegHeader(bytes);
    if (header.Ok()) {
        const Codecs::JpegInfo& info = header.Value();
        Check(Codecs::FitsImageLimits(info.width, info.height));
        if (std::int64_t{info.width} * info.height > kMaxDecodedPixels) {
            return 0;
        }
    }
    for (const bool quantize : {false, true}) {
        const Codecs::JpegDecoded decoded = Codecs::DecodeJpeg(bytes, {quantize});
        const Codecs::RgbaImage& image = decoded.image;
        Check(decoded.error.has_value() || header.Ok());
        Check(header.Ok()
                  ? image.width == header.Value().width && image.height == header.Value().height
                  : image.pixels.empty());
        Check(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height);
        Check(std::all_of(image.pixels.begin(), image.pixels.end(),
                          [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }));
    }
    return 0;
}
