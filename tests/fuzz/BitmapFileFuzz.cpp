// Runs the bitmap reader over arbitrary bytes and checks that what it returns
// holds exactly the pixels its size says, within the limits, that a file
// also read as palette indexes looks up to those very pixels, and that the
// size read for editors is the size decoded, as are the rows it says are missing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "pictures/codecs/BitmapFile.h"
#include "pictures/codecs/ImageLimits.h"

namespace {

void CheckIndexes(const Codecs::IndexedImage& indexed, const Codecs::RgbaImage& image) {
    const auto width = static_cast<std::size_t>(indexed.width);
    const auto height = static_cast<std::size_t>(indexed.height);
    if (indexed.width != image.width || indexed.height != image.height ||
        indexed.rowBytes % 4 != 0 || indexed.rowBytes < width ||
        indexed.indexes.size() != indexed.rowBytes * height || indexed.colors.size() != 256) {
        std::abort();
    }
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            if (indexed.colors[indexed.indexes[y * indexed.rowBytes + x]] !=
                image.pixels[y * width + x]) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Codecs::Bytes bytes(data, size);
    const auto decoded = Codecs::ReadBitmapFile(bytes);
    const std::optional<Codecs::IndexedImage> indexed = Codecs::ReadIndexedBitmapFile(bytes);
    const std::optional<Codecs::ImageSize> declared = Codecs::ReadBitmapFileSize(bytes);
    const std::optional<Codecs::BitmapShortfall> shortfall = Codecs::ReadBitmapShortfall(bytes);
    if (shortfall && (!decoded.Ok() || indexed || shortfall->missingRows < 1 ||
                      shortfall->missingRows > shortfall->height ||
                      shortfall->height != decoded.Value().height)) {
        std::abort();
    }
    if (decoded.Ok()) {
        const Codecs::RgbaImage& image = decoded.Value();
        if (!declared || declared->width != image.width || declared->height != image.height) {
            std::abort();
        }
        if (!Codecs::FitsImageLimits(image.width, image.height) ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
            std::abort();
        }
        if (indexed) {
            CheckIndexes(*indexed, image);
        }
    } else if (indexed) {
        std::abort();
    }
    return 0;
}
