#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "pictures/codecs/AnimatedCursor.h"

// Writers of small icon, cursor and animated-cursor files for the reader tests, each field laid
// out as the formats store it, so that a test can build exactly the damage it is about.
namespace IconFixtures {

using ByteVector = std::vector<std::uint8_t>;

void PutU16(ByteVector& out, std::uint16_t value);
void PutU32(ByteVector& out, std::uint32_t value);
void PutId(ByteVector& out, std::string_view id);
ByteVector U32s(std::initializer_list<std::uint32_t> values);

// A 0xAARRGGBB colour in pixels; palette entries are 0xRRGGBB.
struct DibPixels {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<std::uint32_t> palette;
    // Rows from the top: colour-table indexes up to 8 bits, 0xAARRGGBB for 24 and 32 bits (the
    // alpha byte is stored only at 32).
    std::vector<std::uint32_t> values;
    // Rows from the top, true where the mask makes the pixel transparent; empty for none.
    std::vector<bool> transparent;
};

// The image of an icon entry: BITMAPINFOHEADER with the doubled height, colour table, colour rows
// and mask rows, both bottom-up and padded to 4 bytes.
ByteVector Dib(const DibPixels& pixels);

struct Entry {
    // Implicit, so that a list of images is a list of entries.
    Entry(ByteVector entryImage, std::uint16_t firstField = 1, std::uint16_t secondField = 32,
          std::optional<std::uint32_t> claimedOffset = {},
          std::optional<std::uint32_t> claimedSize = {})
        : image(std::move(entryImage)),
          planesOrHotspotX(firstField),
          bitCountOrHotspotY(secondField),
          offset(claimedOffset),
          size(claimedSize) {}

    ByteVector image;
    // Planes and bit count of an icon; the hotspot of a cursor.
    std::uint16_t planesOrHotspotX;
    std::uint16_t bitCountOrHotspotY;
    // Where the entry claims its image is, when not where it is written.
    std::optional<std::uint32_t> offset;
    std::optional<std::uint32_t> size;
};

// An icon (type 1) or cursor (type 2) file: the directory, then the images in order.
ByteVector IconFile(std::uint16_t type, const std::vector<Entry>& entries);

// The start of a PNG stream, signature and IHDR chunk (checksums are not checked by the reader),
// followed by an empty IEND chunk.
ByteVector PngHeaderOnly(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                         std::uint8_t colorType);

// A RIFF chunk with its pad byte when the data is odd-sized.
ByteVector Chunk(std::string_view id, const ByteVector& data);
ByteVector List(std::string_view type, const std::vector<ByteVector>& chunks);
ByteVector Riff(std::string_view form, const std::vector<ByteVector>& chunks);
ByteVector Anih(std::uint32_t frames, std::uint32_t steps, std::uint32_t jiffies,
                std::uint32_t flags);

// A 2 x 2 cursor of one opaque colour with its hotspot, for frames told apart by colour.
ByteVector SolidCursor(std::uint32_t color, std::uint16_t hotspotX, std::uint16_t hotspotY);

}  // namespace IconFixtures

namespace Codecs {

// Lets failed expectations on steps show frames and durations.
void PrintTo(const AnimatedCursor::Step& step, std::ostream* out);

}  // namespace Codecs
