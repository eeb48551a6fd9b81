#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/codecs/ByteReader.h"

namespace Codecs {

// Bytes in one stored row of a DIB: every row is padded to whole 32-bit words.
std::uint64_t DibRowBytes(std::uint64_t width, unsigned bitCount);

// The colour table, whose entries are stored blue, green, red and an unused byte (only blue, green
// and red in OS/2 1.x bitmaps, entryBytes 3), as opaque 0xFFRRGGBB; a trailing part of an entry is
// ignored.
std::vector<std::uint32_t> ReadColorTable(Bytes table, unsigned entryBytes = 4);

// Unpacks one stored row of 1, 4, 8, 24 or 32 bits per pixel into out, one 0xAARRGGBB per pixel.
// An index past the colour table gives opaque black. The fourth byte of a 32-bit pixel becomes its
// alpha; pixels of the other depths are opaque. False, leaving out unchanged, for another depth or
// a row too short for out.
bool UnpackDibRow(Bytes row, unsigned bitCount, std::span<const std::uint32_t> colors,
                  std::span<std::uint32_t> out);

}  // namespace Codecs
