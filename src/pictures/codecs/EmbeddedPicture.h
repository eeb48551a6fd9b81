#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/Metafile.h"
#include "pictures/codecs/PngHeader.h"
#include "pictures/codecs/Result.h"
#include "pictures/codecs/RgbaImage.h"

namespace Codecs {

inline constexpr const char* kInvalidPngMessage = "PNG image is not valid";

// A PNG stream whose header was read and found within the limits of ImageLimits; the Qt layer
// decodes its pixels.
struct PngStream {
    PngHeader header;
    std::vector<std::uint8_t> bytes;
};

// A picture that a rich-text article embeds, read once: its own size in screen pixels and what
// draws it, decoded pixels, a metafile's records to play, or a PNG stream.
struct EmbeddedPicture {
    int width = 0;
    int height = 0;
    std::variant<RgbaImage, Metafile, PngStream> content;
};

// One entry point for each form in which articles embed pictures. None throws or reads outside
// its buffer; each fails with the message of the reader it is built on.

// A PNG stream; fails with kInvalidPngMessage without a readable header or beyond the limits.
Result<EmbeddedPicture> ReadEmbeddedPng(Bytes bytes);

// A JPEG stream, as far as it decodes: damage after the header leaves the rows not decoded black,
// as the picture has its size once the header is read. Fails only where the header cannot be.
Result<EmbeddedPicture> ReadEmbeddedJpeg(Bytes bytes);

// A packed bitmap, without the file header of a bitmap file.
Result<EmbeddedPicture> ReadEmbeddedDib(Bytes bytes);

// A Windows metafile without the placeable header, and the size the article gives it in
// hundredths of a millimetre (0 when it gives none). The picture's frame is the window its records
// set up, that size across; a metafile that sets up no window draws in hundredths of a millimetre
// across that size.
Result<EmbeddedPicture> ReadEmbeddedWindowsMetafile(Bytes bytes, int width, int height);

// An enhanced metafile, whose header gives its frame; a placeable Windows metafile in its place
// reads as well, as it does from a disc's metafile file.
Result<EmbeddedPicture> ReadEmbeddedEnhancedMetafile(Bytes bytes);

}  // namespace Codecs
