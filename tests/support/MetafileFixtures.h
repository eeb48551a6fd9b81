#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// Writers of small metafiles for the reader and player tests, each field laid out as the formats
// store it, so that a test can build exactly the picture or the damage it is about.
namespace MetafileFixtures {

using ByteVector = std::vector<std::uint8_t>;

// Little-endian 16-bit and 32-bit fields.
ByteVector Words(std::initializer_list<int> values);
ByteVector Dwords(std::initializer_list<std::int64_t> values);
ByteVector Join(std::initializer_list<ByteVector> parts);

// A Windows metafile record: its function and parameters; the size field is written from them
// unless size gives the one to claim, in 16-bit words.
struct WmfRecord {
    std::uint16_t function = 0;
    ByteVector parameters;
    std::int64_t size = -1;
};

// A placeable Windows metafile with the bounding box left, top, right, bottom in units of which
// unitsPerInch make an inch; an end-of-file record follows the records.
ByteVector PlaceableWmf(std::initializer_list<int> box, int unitsPerInch,
                        const std::vector<WmfRecord>& records);

struct EmfRecord {
    std::uint32_t type = 0;
    ByteVector parameters;
    std::int64_t size = -1;
};

// An enhanced metafile whose reference device has 96 pixels per inch, with the frame left, top,
// right, bottom in hundredths of a millimetre; an end-of-file record follows the records.
ByteVector Emf(std::initializer_list<std::int64_t> frame, const std::vector<EmfRecord>& records);
// A frame of one inch at 96 pixels per inch: logical units are the picture's pixels.
inline const std::initializer_list<std::int64_t> kEmfInch = {0, 0, 2539, 2539};

// The records, then more of them.
template <typename Record>
std::vector<Record> Then(std::vector<Record> records, const std::vector<Record>& more) {
    records.insert(records.end(), more.begin(), more.end());
    return records;
}

// A BITMAPINFOHEADER with no colour table for 24-bit pixels given as 0xRRGGBB, rows from the top,
// stored bottom-up unless topDown; the header and the rows separately.
struct Dib {
    ByteVector header;
    ByteVector bits;
};
Dib Dib24(int width, int height, const std::vector<std::uint32_t>& pixels, bool topDown = false);

}  // namespace MetafileFixtures
