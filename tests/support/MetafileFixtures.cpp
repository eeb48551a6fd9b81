/*
 * Builds metafile and bitmap bytes field by field for tests. Put writes a value's low bytes least
 * significant first, Words and Dwords pack lists of 16-bit and 32-bit fields, and Join
 * concatenates pieces. PlaceableWmf and Emf wrap the caller's records in a header and add an
 * end-of-file record. Each record's size field is computed unless the record supplies one, so a
 * test can claim a wrong size. Dib24 returns a 24-bit bitmap header and its padded rows
 * separately.
 */
#include "MetafileFixtures.h"

namespace MetafileFixtures {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kEmfHeaderSize = 88;

// Only the lowest bytes are written, so a negative value comes out in two's complement: -1 in two
// bytes is FF FF, and bits above 8 * bytes are dropped.
void Put(ByteVector& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Appends in place, so that files of a million records take as long to write as their bytes.
void Append(ByteVector& out, const ByteVector& part) {
    out.insert(out.end(), part.begin(), part.end());
}

}  // namespace

ByteVector Words(std::initializer_list<int> values) {
    ByteVector out;
    for (const int value : values) {
        Put(out, static_cast<std::uint64_t>(value), 2);
    }
    return out;
}

ByteVector Dwords(std::initializer_list<std::int64_t> values) {
    ByteVector out;
    for (const std::int64_t value : values) {
        Put(out, static_cast<std::uint64_t>(value), 4);
    }
    return out;
}

ByteVector Join(std::initializer_list<ByteVector> parts) {
    ByteVector out;
    for (const ByteVector& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

ByteVector PlaceableWmf(std::initializer_list<int> box, int unitsPerInch,
                        const std::vector<WmfRecord>& records) {
    ByteVector out = Dwords({kPlaceableKey});
    ByteVector header = Join({Words({0}), Words(box), Words({unitsPerInch}), Dwords({0})});
    // The checksum XORs ten 16-bit words: the key's two halves, then the header's eight (handle,
    // four box words, unitsPerInch, two reserved words).
    std::uint16_t checksum = static_cast<std::uint16_t>(kPlaceableKey ^ (kPlaceableKey >> 16));
    for (std::size_t i = 0; i + 1 < header.size(); i += 2) {
        checksum ^= static_cast<std::uint16_t>(header[i] | header[i + 1] << 8);
    }
    out = Join({out, header, Words({checksum})});
    // Type 1 (in memory), 9-word header, version 3.0; sizes nothing here checks.
    out = Join({out, Words({1, 9, 0x0300}), Dwords({0}), Words({16}), Dwords({0}), Words({0})});
    const WmfRecord endOfFile = {0x0000, {}};
    // The loop runs once past the caller's records to write endOfFile, whose zero function and
    // empty parameters give a size of 3 words.
    for (std::size_t i = 0; i <= records.size(); ++i) {
        const WmfRecord& record = i < records.size() ? records[i] : endOfFile;
        // A size counts 16-bit words: three for the 4-byte size and 2-byte function, plus the
        // parameters rounded up, so 5 parameter bytes give 3 + 3 = 6 words, matched by the pad
        // byte below.
        const std::int64_t words =
            record.size >= 0 ? record.size
                             : static_cast<std::int64_t>(3 + (record.parameters.size() + 1) / 2);
        Put(out, static_cast<std::uint64_t>(words), 4);
        Put(out, record.function, 2);
        Append(out, record.parameters);
        if (record.parameters.size() % 2 != 0) {
            out.push_back(0);
        }
    }
    return out;
}

ByteVector Emf(std::initializer_list<std::int64_t> frame, const std::vector<EmfRecord>& records) {
    // Its 12 parameter bytes give a computed size of 8 + 12 = 20, which its last field repeats.
    const EmfRecord endOfFile = {14, Dwords({0, 16, 20})};
    const std::size_t count = records.size() + 1;
    ByteVector body;
    for (std::size_t i = 0; i < count; ++i) {
        const EmfRecord& record = i < records.size() ? records[i] : endOfFile;
        const std::int64_t size = record.size >= 0
                                      ? record.size
                                      : static_cast<std::int64_t>(8 + record.parameters.size());
        Put(body, record.type, 4);
        Put(body, static_cast<std::uint64_t>(size), 4);
        Append(body, record.parameters);
    }
    const ByteVector header =
        Join({Dwords({1, kEmfHeaderSize}), Dwords({0, 0, 100, 100}), Dwords(frame),
              Dwords({0x464D4520, 0x10000, kEmfHeaderSize + static_cast<std::int64_t>(body.size()),
                      static_cast<std::int64_t>(count + 1)}),
              Words({8, 0}), Dwords({0, 0, 0}),
              // 960 pixels on 254 millimetres: 96 pixels per inch.
              Dwords({960, 960, 254, 254})});
    return Join({header, body});
}

Dib Dib24(int width, int height, const std::vector<std::uint32_t>& pixels, bool topDown) {
    Dib dib;
    dib.header = Join({Dwords({40, width, topDown ? -height : height}), Words({1, 24}),
                       Dwords({0, 0, 0, 0, 0, 0})});
    // Rows are padded to a multiple of four bytes: width 5 gives 15 bytes and one pad byte, width
    // 4 gives 12 and none.
    const int padding = (4 - width * 3 % 4) % 4;
    for (int stored = 0; stored < height; ++stored) {
        // pixels is read top row first; bottom-up storage writes the picture's last row first.
        const int y = topDown ? stored : height - 1 - stored;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t color = pixels[static_cast<std::size_t>(y * width + x)];
            // Writing low byte first turns 0xRRGGBB into blue, green, red.
            dib.bits.push_back(static_cast<std::uint8_t>(color));
            dib.bits.push_back(static_cast<std::uint8_t>(color >> 8));
            dib.bits.push_back(static_cast<std::uint8_t>(color >> 16));
        }
        dib.bits.insert(dib.bits.end(), static_cast<std::size_t>(padding), 0);
    }
    return dib;
}

}  // namespace MetafileFixtures
