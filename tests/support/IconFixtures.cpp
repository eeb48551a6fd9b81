/*
 * Builds icon, cursor, PNG-header and RIFF byte streams in memory for reader tests. All numbers
 * are little-endian except the PNG header's big-endian ones. PutU16, PutU32 and PutId append to a
 * ByteVector. Dib lays out one icon image, using PackRow for both colour and mask rows. IconFile
 * puts a directory in front of finished images. Chunk, List and Riff nest chunks, each container
 * being a Chunk itself. No function checks its arguments against each other.
 */
#include "IconFixtures.h"

namespace IconFixtures {
namespace {

// Packs one row of 1, 4 or 8-bit indexes from the most significant bit, or 24 and 32-bit colours
// as blue, green, red (and alpha), then pads it to 4 bytes.
ByteVector PackRow(const std::uint32_t* values, int width, int bitCount) {
    ByteVector row;
    if (bitCount <= 8) {
        // Bytes needed for the row's bits: 3 pixels at 4 bits are 12 bits, which round up to 2
        // bytes.
        row.assign((width * bitCount + 7) / 8, 0);
        for (int x = 0; x < width; ++x) {
            const int bit = x * bitCount;
            // The first pixel takes the high bits. At 4 bits, pixel 0 shifts by 4 into the high
            // nibble and pixel 1 by 0 into the low one.
            row[bit / 8] |= static_cast<std::uint8_t>(values[x] << (8 - bitCount - bit % 8));
        }
    } else {
        for (int x = 0; x < width; ++x) {
            // The colour is 0xAARRGGBB, so its lowest byte is blue, which is stored first.
            row.push_back(values[x] & 0xFF);
            row.push_back((values[x] >> 8) & 0xFF);
            row.push_back((values[x] >> 16) & 0xFF);
            if (bitCount == 32) {
                row.push_back(values[x] >> 24);
            }
        }
    }
    // A 3-pixel 24-bit row of 9 bytes is padded to 12.
    row.resize((row.size() + 3) / 4 * 4, 0);
    return row;
}

void Append(ByteVector& out, const ByteVector& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

void PutU16(ByteVector& out, std::uint16_t value) {
    out.push_back(value & 0xFF);
    out.push_back(value >> 8);
}

void PutU32(ByteVector& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutId(ByteVector& out, std::string_view id) {
    for (char letter : id) {
        out.push_back(static_cast<std::uint8_t>(letter));
    }
}

ByteVector U32s(std::initializer_list<std::uint32_t> values) {
    ByteVector out;
    for (std::uint32_t value : values) {
        PutU32(out, value);
    }
    return out;
}

ByteVector Dib(const DibPixels& pixels) {
    ByteVector out;
    PutU32(out, 40);
    PutU32(out, pixels.width);
    PutU32(out, pixels.height * 2);
    PutU16(out, 1);
    PutU16(out, pixels.bitCount);
    PutU32(out, 0);  // no compression
    // Image size, then horizontal and vertical resolution, all zero.
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    // Colours used is the palette's length, followed by colours important, left zero.
    PutU32(out, pixels.palette.size());
    PutU32(out, 0);
    // Each entry is stored as 0x00RRGGBB in little-endian order, giving blue, green, red, then
    // zero.
    for (std::uint32_t color : pixels.palette) {
        PutU32(out, color);
    }
    // The rows are written bottom-up, so values must hold width times height entries.
    for (int y = pixels.height - 1; y >= 0; --y) {
        Append(out, PackRow(&pixels.values[y * pixels.width], pixels.width, pixels.bitCount));
    }
    // Pixels past the end of transparent stay 0, that is opaque; an empty list gives an all-opaque
    // mask.
    std::vector<std::uint32_t> mask(pixels.width * pixels.height, 0);
    for (std::size_t i = 0; i < pixels.transparent.size(); ++i) {
        mask[i] = pixels.transparent[i] ? 1 : 0;
    }
    for (int y = pixels.height - 1; y >= 0; --y) {
        // Each mask row is 1 bit a pixel, padded like the colour rows: a 2-pixel row takes 1 byte
        // and becomes 4.
        Append(out, PackRow(&mask[y * pixels.width], pixels.width, 1));
    }
    return out;
}

ByteVector IconFile(std::uint16_t type, const std::vector<Entry>& entries) {
    ByteVector out;
    PutU16(out, 0);
    PutU16(out, type);
    PutU16(out, entries.size());
    // The first image follows the 6-byte header and 16 bytes for each entry, so with two entries
    // it starts at 38.
    std::uint32_t offset = 6 + 16 * entries.size();
    for (const Entry& entry : entries) {
        // Width and height are always written as 32 whatever the image holds, followed by a colour
        // count and a reserved byte, both zero.
        out.insert(out.end(), {32, 32, 0, 0});
        PutU16(out, entry.planesOrHotspotX);
        PutU16(out, entry.bitCountOrHotspotY);
        // A claimed size or offset is written as given, while the running offset still advances by
        // the real image size, so later entries keep their true positions.
        PutU32(out, entry.size.value_or(entry.image.size()));
        PutU32(out, entry.offset.value_or(offset));
        offset += entry.image.size();
    }
    for (const Entry& entry : entries) {
        Append(out, entry.image);
    }
    return out;
}

ByteVector PngHeaderOnly(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                         std::uint8_t colorType) {
    // Chunk lengths and the header's numbers are big-endian, unlike everything else here.
    const auto putBigEndian = [](ByteVector& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back((value >> shift) & 0xFF);
        }
    };
    ByteVector out;
    PutId(out, "\x89PNG\r\n\x1A\n");
    // IHDR's data is 13 bytes: width, height, and five one-byte fields.
    putBigEndian(out, 13);
    PutId(out, "IHDR");
    putBigEndian(out, width);
    putBigEndian(out, height);
    // Bit depth and colour type, then compression, filter and interlace methods, all zero.
    for (std::uint8_t byte :
         {bitDepth, colorType, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}}) {
        out.push_back(byte);
    }
    putBigEndian(out, 0);  // the header's checksum
    // IEND's length of zero, then its name and a zero checksum.
    putBigEndian(out, 0);
    PutId(out, "IEND");
    putBigEndian(out, 0);
    return out;
}

ByteVector Chunk(std::string_view id, const ByteVector& data) {
    ByteVector out;
    PutId(out, id);
    // The size counts the data without the pad byte: 3 bytes of data are stored as size 3 followed
    // by 4 bytes.
    PutU32(out, data.size());
    Append(out, data);
    if (data.size() % 2 != 0) {
        out.push_back(0);
    }
    return out;
}

ByteVector List(std::string_view type, const std::vector<ByteVector>& chunks) {
    ByteVector data;
    PutId(data, type);
    for (const ByteVector& chunk : chunks) {
        Append(data, chunk);
    }
    // The list's type id is part of the LIST chunk's data, so the chunk's size includes it.
    return Chunk("LIST", data);
}

ByteVector Riff(std::string_view form, const std::vector<ByteVector>& chunks) {
    ByteVector data;
    PutId(data, form);
    for (const ByteVector& chunk : chunks) {
        Append(data, chunk);
    }
    return Chunk("RIFF", data);
}

ByteVector Anih(std::uint32_t frames, std::uint32_t steps, std::uint32_t jiffies,
                std::uint32_t flags) {
    // 36 is the header's own size in bytes, nine 32-bit fields; the four fields between steps and
    // jiffies stay zero.
    return U32s({36, frames, steps, 0, 0, 0, 0, jiffies, flags});
}

ByteVector SolidCursor(std::uint32_t color, std::uint16_t hotspotX, std::uint16_t hotspotY) {
    // A 2 x 2 image at 24 bits, with no palette and no transparent pixels.
    const DibPixels pixels{2, 2, 24, {}, {color, color, color, color}, {}};
    // Type 2 makes it a cursor, so the entry's two 16-bit fields hold the hotspot.
    return IconFile(2, {{Dib(pixels), hotspotX, hotspotY}});
}

}  // namespace IconFixtures

namespace Codecs {

// Declared in Codecs beside Step, so GoogleTest finds it by argument-dependent lookup.
void PrintTo(const AnimatedCursor::Step& step, std::ostream* out) {
    *out << "{frame " << step.frame << ", " << step.jiffies << " jiffies}";
}

}  // namespace Codecs
