// Runs the bitmap reader over arbitrary bytes and checks that what it returns
// holds exactly the pixels its size says, within the limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/codecs/BitmapFile.h"
#include "pictures/codecs/ImageLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = Codecs::ReadBitmapFile(Codecs::Bytes(data, size));
    if (decoded.Ok()) {
        const Codecs::RgbaImage& image = decoded.Value();
        if (!Codecs::FitsImageLimits(image.width, image.height) ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
            std::abort();
        }
    }
    return 0;
}
