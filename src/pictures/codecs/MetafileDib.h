#pragma once

#include <optional>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/RgbaImage.h"

namespace Codecs {

// A bitmap that a metafile record carries, rows from the top and every pixel opaque, as the
// copying records ignore the fourth byte of 32-bit pixels.
struct MetafileDib {
    RgbaImage image;
    // How the rows were stored, which decides where a source rectangle counts its rows from.
    bool bottomUp = true;
};

// A bitmap whose header and colour table lie in info and whose rows lie in bits, as enhanced
// metafiles store them. Uncompressed rows of 1, 4, 8, 16, 24 and 32 bits per pixel within the
// image limits; nothing for any other kind, for a colour table of palette indexes, or for rows
// the bits do not hold in full, so that what is allocated never exceeds what the file holds by
// more than the unpacking of its pixels.
std::optional<MetafileDib> ReadMetafileDib(Bytes info, Bytes bits, bool paletteIndexes);

// The same for a bitmap whose rows follow its colour table, as Windows metafiles store them.
std::optional<MetafileDib> ReadPackedDib(Bytes packed, bool paletteIndexes);

}  // namespace Codecs
