// Runs the JPEG reader over arbitrary bytes, reading the header and decoding with and without a
// palette, and checks that a decoded image has the header's size, within the limits, and holds
// only opaque pixels, that the decoder did no more than the picture needs, and that the size read
// for editors is the header's.
//
// Every picture the header accepts is decoded, whatever its size: the reader refuses pictures
// larger than their file can hold, which keeps a few hundred bytes from declaring tens of millions
// of pixels.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/JpegFile.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The pixels' bits combined with AND: a single comparison after the loop instead of one a pixel,
// which the fuzzer would trace for every pixel of a large picture.
bool AllOpaque(const Codecs::RgbaImage& image) {
    std::uint32_t common = 0xFFFFFFFF;
    for (const std::uint32_t pixel : image.pixels) {
        common &= pixel;
    }
    return common >> 24 == 0xFF;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Codecs::Bytes bytes(data, size);
    const auto header = Codecs::ReadJpegHeader(bytes);
    const std::optional<Codecs::ImageSize> declared = Codecs::ReadJpegFileSize(bytes);
    if (header.Ok()) {
        const Codecs::JpegInfo& info = header.Value();
        Check(Codecs::FitsImageLimits(info.width, info.height));
        Check(declared && declared->width == info.width && declared->height == info.height);
    }
    for (const bool quantize : {false, true}) {
        const Codecs::JpegDecoded decoded = Codecs::DecodeJpeg(bytes, {quantize});
        const Codecs::RgbaImage& image = decoded.image;
        Check(decoded.error.has_value() || header.Ok());
        Check(header.Ok()
                  ? image.width == header.Value().width && image.height == header.Value().height
                  : image.pixels.empty());
        Check(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height);
        Check(decoded.work.rows <= image.height);
        Check(decoded.error.has_value() || decoded.work.rows == image.height);
        Check(AllOpaque(image));
    }
    return 0;
}
