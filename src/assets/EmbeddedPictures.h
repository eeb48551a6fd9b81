#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Assets {

// A built-in picture as the build decoded it with the program's own bitmap
// reader: palette indexes, one byte a pixel, rows from the top, each a whole
// number of 32-bit words, with 256 opaque colours (0xFFRRGGBB). Windows draw
// it from the program's read-only memory as it stands: nothing is decoded or
// copied while the program starts, and fresh memory is what a full-window
// picture's decoding spends most of its time on.
struct EmbeddedPicture {
    std::string_view name;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
    std::span<const std::uint32_t> colors;
    std::span<const std::uint8_t> indexes;
};

// Every picture under images/ that the program is built with, made by
// democd_embed_pictures (PictureEmbedder.cpp) when the program is built.
extern const std::span<const EmbeddedPicture> kEmbeddedPictures;

}  // namespace Assets
