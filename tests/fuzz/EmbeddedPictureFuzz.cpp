// Runs the readers of the pictures an article embeds over arbitrary bytes. The first byte picks
// the reader, as the article's picture kind does, and the next four are the width and height the
// article states (16-bit little-endian), which only the Windows metafile's reader takes. Checks
// that a picture read has the size it says, that decoded pixels fill exactly that size within the
// limits, and that a metafile's records lie inside its bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "pictures/codecs/EmbeddedPicture.h"
#include "pictures/codecs/ImageLimits.h"

namespace {

constexpr std::size_t kPrefixBytes = 5;

std::int16_t I16At(const std::uint8_t* data) {
    return static_cast<std::int16_t>(data[0] | data[1] << 8);
}

Codecs::Result<Codecs::EmbeddedPicture> Read(std::uint8_t kind, int width, int height,
                                             Codecs::Bytes bytes) {
    switch (kind % 5) {
        case 0:
            return Codecs::ReadEmbeddedPng(bytes);
        case 1:
            return Codecs::ReadEmbeddedJpeg(bytes);
        case 2:
            return Codecs::ReadEmbeddedDib(bytes);
        case 3:
            return Codecs::ReadEmbeddedWindowsMetafile(bytes, width, height);
        default:
            return Codecs::ReadEmbeddedEnhancedMetafile(bytes);
    }
}

void Check(const Codecs::EmbeddedPicture& picture, const Codecs::RgbaImage& image) {
    if (image.width != picture.width || image.height != picture.height ||
        !Codecs::FitsImageLimits(image.width, image.height) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        std::abort();
    }
}

void Check(const Codecs::EmbeddedPicture& picture, const Codecs::Metafile& metafile) {
    if (metafile.width != picture.width || metafile.height != picture.height) {
        std::abort();
    }
    for (const Codecs::MetafileRecord& record : metafile.records) {
        if (record.offset > metafile.data.size() ||
            record.size > metafile.data.size() - record.offset) {
            std::abort();
        }
    }
}

void Check(const Codecs::EmbeddedPicture& picture, const Codecs::PngStream& png) {
    if (static_cast<int>(png.header.width) != picture.width ||
        static_cast<int>(png.header.height) != picture.height ||
        !Codecs::FitsImageLimits(picture.width, picture.height)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kPrefixBytes) {
        return 0;
    }
    const auto read = Read(data[0], I16At(data + 1), I16At(data + 3),
                           Codecs::Bytes(data + kPrefixBytes, size - kPrefixBytes));
    if (read.Ok()) {
        const Codecs::EmbeddedPicture& picture = read.Value();
        std::visit([&](const auto& content) { Check(picture, content); }, picture.content);
    }
    return 0;
}
