/*
 * Tests a metafile reader and its record decoder on placeable Windows and enhanced files, most
 * built in memory by the fixture helpers and a few read from the data folder. Codecs::ReadMetafile
 * turns bytes into a Metafile with its kind, pixel size and record list. Mf::DecodeRecord then
 * turns one listed record into a typed command, so every decoding test reads a whole file first.
 * The tests cover the size, refused headers, damaged records that cut the list short, bounds on
 * counts inside a record, and how flag words map onto named values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "DataFile.h"
#include "MetafileFixtures.h"
#include "pictures/codecs/Metafile.h"
#include "pictures/codecs/MetafileCommand.h"

namespace {

namespace fs = std::filesystem;
namespace Mf = Codecs::Mf;
using namespace MetafileFixtures;

constexpr auto kPlaceable = Codecs::MetafileKind::Placeable;
constexpr auto kEnhanced = Codecs::MetafileKind::Enhanced;

// A line from (1, 2) to (3, 4), as each kind stores it.
const std::vector<WmfRecord> kWmfLine = {{0x0214, Words({2, 1})}, {0x0213, Words({4, 3})}};
// Both lines hold the same points, but the Windows records store y before x and the enhanced ones
// x before y; RecordsKeepTheirTypeAndBytes expects (1, 2) and (3, 4) from each.
const std::vector<EmfRecord> kEmfLine = {{27, Dwords({1, 2})}, {54, Dwords({3, 4})}};

struct ReadRow {
    const char* name;
    ByteVector bytes;
    Codecs::MetafileKind kind;
    int width;
    int height;
    // Records listed, end-of-file record included.
    std::size_t records;
};

TEST(Metafile, ReadsSizeAndRecordsOfBothForms) {
    // Placeable sizes are the box over its units per inch at 96 pixels an inch: 1440 by 720 twips
    // at 1440 an inch give 96 by 48, and 1000 by 10 give 66.7 and 0.67, rounded to 67 and 1.
    // Enhanced frames take 2540 units to the inch, so 5080 by 254 give 192 by 9.6, rounded to 10.
    const std::vector<ReadRow> rows = {
        {"placeable, twips", PlaceableWmf({0, 0, 1440, 720}, 1440, kWmfLine), kPlaceable, 96, 48,
         3},
        {"placeable, box around the origin", PlaceableWmf({-100, -50, 100, 50}, 100, {}),
         kPlaceable, 192, 96, 1},
        {"placeable, rounded to the nearest pixel", PlaceableWmf({0, 0, 1000, 10}, 1440, {}),
         kPlaceable, 67, 1, 1},
        {"placeable, box given right to left", PlaceableWmf({96, 0, 0, 96}, 96, {}), kPlaceable, 96,
         96, 1},
        // The frame includes its right and bottom edges: 0 to 2539 is one inch.
        {"enhanced", Emf({0, 0, 2539, 1269}, kEmfLine), kEnhanced, 96, 48, 3},
        {"enhanced, frame away from the origin", Emf({1000, 2000, 1000 + 5079, 2000 + 253}, {}),
         kEnhanced, 192, 10, 1},
        // A record after the end-of-file record is not part of the picture.
        {"placeable, records after the end",
         Join({PlaceableWmf({0, 0, 96, 96}, 96, {}), Dwords({4}), Words({0x0103, 8})}), kPlaceable,
         96, 96, 1},
    };
    for (const ReadRow& row : rows) {
        const Codecs::Result<Codecs::Metafile> read = Codecs::ReadMetafile(row.bytes);
        ASSERT_TRUE(read.Ok()) << row.name;
        const Codecs::Metafile& metafile = read.Value();
        EXPECT_EQ(metafile.kind, row.kind) << row.name;
        EXPECT_EQ(metafile.width, row.width) << row.name;
        EXPECT_EQ(metafile.height, row.height) << row.name;
        EXPECT_EQ(metafile.records.size(), row.records) << row.name;
    }
}

// The third record in each list is the end-of-file record the fixtures put after the two given
// ones.
TEST(Metafile, RecordsKeepTheirTypeAndBytes) {
    for (const ByteVector& bytes :
         {PlaceableWmf({0, 0, 96, 96}, 96, kWmfLine), Emf({0, 0, 2539, 2539}, kEmfLine)}) {
        const Codecs::Result<Codecs::Metafile> read = Codecs::ReadMetafile(bytes);
        ASSERT_TRUE(read.Ok());
        const Codecs::Metafile& metafile = read.Value();
        ASSERT_EQ(metafile.records.size(), 3u);
        const std::optional<Mf::Command> move = Mf::DecodeRecord(metafile, metafile.records[0]);
        const std::optional<Mf::Command> line = Mf::DecodeRecord(metafile, metafile.records[1]);
        ASSERT_TRUE(move && line);
        EXPECT_EQ(std::get<Mf::MoveTo>(*move).point, (Mf::Point{1, 2}));
        EXPECT_EQ(std::get<Mf::LineTo>(*line).point, (Mf::Point{3, 4}));
        EXPECT_TRUE(std::holds_alternative<Mf::EndOfFile>(
            *Mf::DecodeRecord(metafile, metafile.records[2])));
    }
}

struct DamagedRow {
    const char* name;
    ByteVector bytes;
};

TEST(Metafile, RefusesWhatIsNeitherForm) {
    const ByteVector placeable = PlaceableWmf({0, 0, 96, 96}, 96, kWmfLine);
    const ByteVector enhanced = Emf({0, 0, 2539, 2539}, kEmfLine);
    // Returns a copy with count bytes removed at from; dropping the first 22 bytes strips the
    // placeable header and leaves a plain Windows metafile, which must still be refused.
    const auto without = [](ByteVector bytes, std::size_t from, std::size_t count) {
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
        return bytes;
    };
    // Returns a copy with field written over the bytes at offset at, keeping the length, so only
    // the one named header field changes.
    const auto with = [](ByteVector bytes, std::size_t at, const ByteVector& field) {
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    // The placeable header takes the first 22 bytes, with its units per inch at 14, so a cut at 21
    // ends inside it. The Windows header's size word is at 24. The enhanced header's type is at 0,
    // its size at 4 and its signature at 40.
    const std::vector<DamagedRow> rows = {
        {"empty", {}},
        {"a Windows metafile without its placeable header", without(placeable, 0, 22)},
        {"placeable, cut inside the placeable header",
         ByteVector(placeable.begin(), placeable.begin() + 21)},
        {"placeable, cut inside the Windows header",
         ByteVector(placeable.begin(), placeable.begin() + 39)},
        {"placeable, zero units per inch", with(placeable, 14, Words({0}))},
        {"placeable, header of the wrong size", with(placeable, 24, Words({8}))},
        {"enhanced, cut inside its header", ByteVector(enhanced.begin(), enhanced.begin() + 87)},
        {"enhanced, without its signature", with(enhanced, 40, Dwords({0x464D4521}))},
        {"enhanced, first record not a header", with(enhanced, 0, Dwords({2}))},
        {"enhanced, header record shorter than a header", with(enhanced, 4, Dwords({80}))},
        {"enhanced, header record past the file", with(enhanced, 4, Dwords({0x7FFFFFF0}))},
    };
    for (const DamagedRow& row : rows) {
        const Codecs::Result<Codecs::Metafile> read = Codecs::ReadMetafile(row.bytes);
        // Every refusal gives the same message, so a row shows only that its damage is caught, not
        // which check caught it.
        ASSERT_FALSE(read.Ok()) << row.name;
        EXPECT_EQ(read.Message(), "Metafile is not valid") << row.name;
    }
}

struct ListRow {
    const char* name;
    ByteVector bytes;
    std::size_t records;
};

// Copy without its last count bytes; count must not exceed the size.
ByteVector WithoutLast(ByteVector bytes, std::size_t count) {
    bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(count), bytes.end());
    return bytes;
}

// A record the file cannot hold ends the list; the records before it stay.
TEST(Metafile, DamagedRecordEndsTheList) {
    // The third field overrides a record's size. A size past the file or of zero keeps only the
    // move before it. One shorter than the record's own header keeps nothing, as does one of 2^32
    // - 1 words, whose byte count overflows 32 bits. Without the final 20 bytes an enhanced file
    // has no end-of-file record yet lists its two lines.
    const std::vector<ListRow> rows = {
        {"placeable, a record past the end",
         PlaceableWmf({0, 0, 96, 96}, 96, {kWmfLine[0], {0x0213, Words({4, 3}), 0x10000}}), 1},
        {"placeable, a record of size zero",
         PlaceableWmf({0, 0, 96, 96}, 96, {kWmfLine[0], {0x0213, Words({4, 3}), 0}}), 1},
        {"placeable, a record shorter than its header",
         PlaceableWmf({0, 0, 96, 96}, 96, {{0x0213, Words({4, 3}), 2}}), 0},
        {"placeable, a record size of 2^32 - 1 words",
         PlaceableWmf({0, 0, 96, 96}, 96, {{0x0213, Words({4, 3}), 0xFFFFFFFF}}), 0},
        {"enhanced, a record past the end",
         Emf({0, 0, 2539, 2539}, {kEmfLine[0], {54, Dwords({3, 4}), 0x7FFFFFFF}}), 1},
        {"enhanced, a record of size zero",
         Emf({0, 0, 2539, 2539}, {kEmfLine[0], {54, Dwords({3, 4}), 0}}), 1},
        {"enhanced, no end-of-file record", WithoutLast(Emf({0, 0, 2539, 2539}, kEmfLine), 20), 2},
    };
    for (const ListRow& row : rows) {
        const Codecs::Result<Codecs::Metafile> read = Codecs::ReadMetafile(row.bytes);
        ASSERT_TRUE(read.Ok()) << row.name;
        EXPECT_EQ(read.Value().records.size(), row.records) << row.name;
    }
}

// The bytes of one record of the given kind, decoded alone.
std::optional<Mf::Command> DecodeWmf(std::uint16_t function, const ByteVector& parameters) {
    // Decodes the only record of a 96 by 96 placeable file; records.at throws if the reader did
    // not list the record, so a dropped record fails the test.
    const Codecs::Result<Codecs::Metafile> read =
        Codecs::ReadMetafile(PlaceableWmf({0, 0, 96, 96}, 96, {{function, parameters}}));
    return Mf::DecodeRecord(read.Value(), read.Value().records.at(0));
}

std::optional<Mf::Command> DecodeEmf(std::uint32_t type, const ByteVector& parameters) {
    const Codecs::Result<Codecs::Metafile> read =
        Codecs::ReadMetafile(Emf({0, 0, 2539, 2539}, {{type, parameters}}));
    return Mf::DecodeRecord(read.Value(), read.Value().records.at(0));
}

// Counts and offsets inside records come from the file; none may reach past its record.
TEST(MetafileRecords, ParametersPastTheRecordGiveNothing) {
    // Each 2-pixel row of 24-bit colour is 6 bytes padded to 8, so the bits take 16 bytes: a
    // declared size of 15 is refused and 16 accepted below.
    const Dib dib = Dib24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    const ByteVector stretchDib = Dwords({0, 0, 0, 0, 2, 2});
    // The header offset is 80: the 8 bytes of type and size plus the 72 parameter bytes before the
    // header. The bits offset is 120, 80 plus the 40-byte header, so the bits follow it directly.
    const auto stretchDiBits = [&](std::int64_t bitsSize) {
        return Join({Dwords({0, 0, 10, 10}), stretchDib, Dwords({80, 40, 120, bitsSize}),
                     Dwords({0, 0x00CC0020, 2, 2}), dib.header, dib.bits});
    };
    struct Row {
        const char* name;
        std::optional<Mf::Command> decoded;
    };
    // Each count asks for more than the record holds: 3 points where 2 are stored, and
    // poly-polygon counts of 1 and 2 over the same 2 points. The enhanced polyline's 2^32 - 1
    // points overflow a byte count. The 40-byte bitmap header declares 16384 by 16384 pixels with
    // no bits after it.
    const std::vector<Row> rows = {
        {"polygon of 3 points holding 2", DecodeWmf(0x0324, Words({3, 0, 0, 5, 5}))},
        {"poly-polygon counting more points than it holds",
         DecodeWmf(0x0538, Words({2, 1, 2, 0, 0, 5, 5}))},
        {"text longer than its record", DecodeWmf(0x0521, Words({10, 0x4141, 0, 0}))},
        {"enhanced polyline of 2^32 - 1 points",
         DecodeEmf(4, Dwords({0, 0, 9, 9, 0xFFFFFFFF, 1, 1}))},
        {"enhanced text whose string lies past the record",
         DecodeEmf(84, Join({Dwords({0, 0, 9, 9, 1, 0, 0}), Dwords({0, 0, 4, 200, 0}),
                             Dwords({0, 0, 0, 0, 0})}))},
        {"bitmap whose rows are cut short", DecodeEmf(81, stretchDiBits(15))},
        {"bitmap whose rows lie past the record", DecodeEmf(81, stretchDiBits(1000))},
        {"placeable bitmap declaring 16384 x 16384 pixels in 40 bytes",
         DecodeWmf(0x0F43,
                   Join({Dwords({0x00CC0020}), Words({0, 1, 1, 0, 0, 1, 1, 0, 0}),
                         Dwords({40, 16384, 16384}), Words({1, 24}), Dwords({0, 0, 0, 0, 0, 0})}))},
        {"world transform that is not a number",
         DecodeEmf(35, Dwords({0x7FC00000, 0, 0, 0, 0, 0}))},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(row.decoded.has_value()) << row.name;
    }
    // With the 16 bytes its bits need, the same record decodes, so the rows above fail for their
    // counts and not their layout.
    EXPECT_TRUE(DecodeEmf(81, stretchDiBits(16)).has_value());
}

TEST(MetafileRecords, BitmapsAreTopDownWithTheSourceCountedFromTheTop) {
    // Red, green on the top row; blue, white under them.
    const std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (const bool topDown : {false, true}) {
        const Dib dib = Dib24(2, 2, pixels, topDown);
        // The source is the bottom row: for a bottom-up bitmap that is source row 0.
        const std::int64_t sourceY = topDown ? 1 : 0;
        // Destination (5, 6), source column 0 at sourceY, 2 by 1, drawn 20 by 10. The source row
        // is given in the bitmap's own order, but the decoded bitmap is top-down with its source
        // counted from the top, so both cases give row 1.
        const std::optional<Mf::Command> decoded =
            DecodeEmf(81, Join({Dwords({0, 0, 10, 10}), Dwords({5, 6, 0, sourceY, 2, 1}),
                                Dwords({80, 40, 120, static_cast<std::int64_t>(dib.bits.size())}),
                                Dwords({0, 0x00CC0020, 20, 10}), dib.header, dib.bits}));
        ASSERT_TRUE(decoded) << topDown;
        const auto& bitmap = std::get<Mf::Bitmap>(*decoded);
        // All four pixels come back top row first, each 24-bit colour gaining alpha 0xFF.
        EXPECT_EQ(bitmap.image.pixels,
                  (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}))
            << topDown;
        EXPECT_EQ(bitmap.source.y, 1) << topDown;
        EXPECT_EQ(bitmap.dest.x, 5);
        EXPECT_EQ(bitmap.dest.width, 20);
    }
}

TEST(MetafileRecords, BitBltWithoutBitmapIsAPatternFill) {
    // Raster operation, source y and x, a reserved word, height, width, y, x.
    const std::optional<Mf::Command> decoded =
        DecodeWmf(0x0940, Join({Dwords({0x00F00021}), Words({0, 0, 0, 20, 30, 5, 6})}));
    // A record that carries no bitmap after its words decodes as a pattern fill, not a copy of
    // pixels.
    ASSERT_TRUE(decoded);
    const auto& fill = std::get<Mf::PatBlt>(*decoded);
    EXPECT_EQ(fill.rop, Mf::RasterOp::PatternCopy);
    EXPECT_EQ(fill.dest.x, 6);
    EXPECT_EQ(fill.dest.y, 5);
    EXPECT_EQ(fill.dest.width, 30);
    EXPECT_EQ(fill.dest.height, 20);
}

struct PenRow {
    const char* name;
    std::optional<Mf::Command> decoded;
    Mf::PenStyle style;
    Mf::PenEndCap endCap;
    Mf::PenJoin join;
    bool geometric;
    std::int32_t width;
};

// The bits of a pen's style word as the formats define them: PS_DASH 1, PS_DOT 2, PS_DASHDOT 3,
// PS_NULL 5, PS_ENDCAP_SQUARE 0x100, PS_ENDCAP_FLAT 0x200, PS_JOIN_BEVEL 0x1000,
// PS_JOIN_MITER 0x2000, PS_GEOMETRIC 0x10000.
TEST(MetafileRecords, PenStyleWordsAreSplitIntoTheirParts) {
    // 0x2201 is mitred joins, flat ends and dashes; 0x00011103 is geometric, bevelled joins,
    // square ends and dash-dot. Style 12 is undefined and falls back to solid. The last row's
    // style bits say solid, but its brush field of 1 gives a null pen.
    const std::vector<PenRow> rows = {
        {"Windows pen, dashed, flat ends, mitred joins",
         DecodeWmf(0x02FA, Join({Words({0x2201, 3, 0}), Dwords({0})})), Mf::PenStyle::Dash,
         Mf::PenEndCap::Flat, Mf::PenJoin::Miter, false, 3},
        {"Windows pen of a line style the formats do not define",
         DecodeWmf(0x02FA, Join({Words({12, 1, 0}), Dwords({0})})), Mf::PenStyle::Solid,
         Mf::PenEndCap::Round, Mf::PenJoin::Round, false, 1},
        {"enhanced geometric pen, dash-dot, square ends, bevelled joins",
         DecodeEmf(38, Dwords({1, 0x00011103, 5, 0, 0})), Mf::PenStyle::DashDot,
         Mf::PenEndCap::Square, Mf::PenJoin::Bevel, true, 5},
        // Cosmetic pens are a pixel wide whatever width they give.
        {"extended cosmetic dotted pen",
         DecodeEmf(95, Dwords({1, 0, 0, 0, 0, 0x00000002, 7, 0, 0, 0, 0})), Mf::PenStyle::Dot,
         Mf::PenEndCap::Round, Mf::PenJoin::Round, false, 0},
        {"extended geometric pen drawn with the null brush",
         DecodeEmf(95, Dwords({1, 0, 0, 0, 0, 0x00010100, 9, 1, 0, 0, 0})), Mf::PenStyle::Null,
         Mf::PenEndCap::Square, Mf::PenJoin::Round, true, 9},
    };
    for (const PenRow& row : rows) {
        ASSERT_TRUE(row.decoded) << row.name;
        const auto& pen = std::get<Mf::CreatePen>(*row.decoded);
        EXPECT_EQ(pen.style, row.style) << row.name;
        EXPECT_EQ(pen.endCap, row.endCap) << row.name;
        EXPECT_EQ(pen.join, row.join) << row.name;
        EXPECT_EQ(pen.geometric, row.geometric) << row.name;
        EXPECT_EQ(pen.width, row.width) << row.name;
    }
}

struct AlignRow {
    const char* name;
    std::optional<Mf::Command> decoded;
    Mf::TextHorizontal horizontal;
    Mf::TextVertical vertical;
    bool updatePosition;
};

// TA_UPDATECP 1, TA_RIGHT 2, TA_CENTER 6, TA_BOTTOM 8, TA_BASELINE 24; left and top are zero.
TEST(MetafileRecords, TextAlignmentFlagsAreNamed) {
    // Flags overlap: TA_CENTER 6 holds TA_RIGHT's bit 2, and TA_BASELINE 24 holds TA_BOTTOM's 8.
    // So 24 | 6 | 1 must read as centred on the baseline, not right at the bottom.
    const std::vector<AlignRow> rows = {
        {"Windows, nothing set", DecodeWmf(0x012E, Words({0})), Mf::TextHorizontal::Left,
         Mf::TextVertical::Top, false},
        {"Windows, centred on the baseline, moving the position",
         DecodeWmf(0x012E, Words({24 | 6 | 1})), Mf::TextHorizontal::Center,
         Mf::TextVertical::Baseline, true},
        {"enhanced, right at the bottom", DecodeEmf(22, Dwords({8 | 2})), Mf::TextHorizontal::Right,
         Mf::TextVertical::Bottom, false},
        // Right-to-left reading (256) says nothing about where the text lies.
        {"enhanced, right to left", DecodeEmf(22, Dwords({256})), Mf::TextHorizontal::Left,
         Mf::TextVertical::Top, false},
    };
    for (const AlignRow& row : rows) {
        ASSERT_TRUE(row.decoded) << row.name;
        const auto& align = std::get<Mf::SetTextAlign>(*row.decoded);
        EXPECT_EQ(align.horizontal, row.horizontal) << row.name;
        EXPECT_EQ(align.vertical, row.vertical) << row.name;
        EXPECT_EQ(align.updatePosition, row.updatePosition) << row.name;
    }
}

struct FaceRow {
    const char* name;
    std::optional<Mf::Command> decoded;
    // Windows metafiles keep the name's bytes, enhanced ones its UTF-16 characters.
    std::string faceBytes;
    std::u16string face;
};

// Little-endian code units, low byte first; surrogate pairs pass as they are.
ByteVector Utf16Le(const std::u16string& text) {
    ByteVector bytes;
    for (const char16_t character : text) {
        bytes.push_back(static_cast<std::uint8_t>(character));
        bytes.push_back(static_cast<std::uint8_t>(character >> 8));
    }
    return bytes;
}

// The face name is a field of 32 characters that a zero ends early; a name that fills it has
// no zero, and a Windows metafile's record may end before the field does.
TEST(MetafileRecords, FontFaceNamesEndAtTheirZeroOrTheirField) {
    // Height -40, width, escapement, orientation and weight 400 as words, then 8 bytes of one-byte
    // fields before the face name.
    const ByteVector wmfFont = Join({Words({-40, 0, 0, 0, 400}), ByteVector(8, 0)});
    // A leading index of 1, then the same font fields as dwords.
    const ByteVector emfFont = Dwords({1, -40, 0, 0, 0, 400, 0, 0});
    const std::u16string full(32, u'W');
    // The Tahoma record ends 6 bytes into the 32-byte field, so the name is those 6 bytes; "Bold"
    // past a full field is left out, as is the enhanced full name.
    const std::vector<FaceRow> rows = {
        {"Windows, no zero before the record ends",
         DecodeWmf(0x02FB, Join({wmfFont, {'T', 'a', 'h', 'o', 'm', 'a'}})), "Tahoma", u""},
        {"Windows, the field filled, more bytes after it",
         DecodeWmf(0x02FB, Join({wmfFont, ByteVector(32, 'W'), {'B', 'o', 'l', 'd'}})),
         std::string(32, 'W'), u""},
        // An extended logical font: the full name follows the face name.
        {"enhanced, the field filled, the full name after it",
         DecodeEmf(82, Join({emfFont, Utf16Le(full), Utf16Le(u"Full name"), ByteVector(64, 0)})),
         "", full},
    };
    for (const FaceRow& row : rows) {
        ASSERT_TRUE(row.decoded) << row.name;
        const auto& font = std::get<Mf::CreateFont>(*row.decoded);
        EXPECT_EQ(font.faceBytes, row.faceBytes) << row.name;
        EXPECT_EQ(font.face, row.face) << row.name;
    }
}

// Files from other projects' test suites (tests/data/metafile/SOURCES.md) and files named after
// what the fuzzers found in them. Kind, size and record count are what each file's own headers
// say, as tests/data/metafile/read-headers.py reads them.
struct CorpusRow {
    const char* file;
    Codecs::MetafileKind kind;
    int width;
    int height;
    std::size_t records;
};

const std::vector<CorpusRow> kCorpus = {
    {"bad_corrupted_2014-12-13-133727.emf", kEnhanced, 623, 467, 7649},
    {"drawing.emf", kEnhanced, 110, 110, 29},
    {"drawing.wmf", kPlaceable, 110, 110, 29},
    // Its sixteenth record runs past the file.
    {"text-too-small-to-draw.wmf", kPlaceable, 96, 77, 15},
};

TEST(MetafileCorpus, FilesReadAsTheirHeadersSay) {
    for (const CorpusRow& row : kCorpus) {
        const Codecs::Result<Codecs::Metafile> read =
            Codecs::ReadMetafile(Testing::ReadDataFile("metafile", row.file));
        ASSERT_TRUE(read.Ok()) << row.file;
        const Codecs::Metafile& metafile = read.Value();
        EXPECT_EQ(metafile.kind, row.kind) << row.file;
        EXPECT_EQ(metafile.width, row.width) << row.file;
        EXPECT_EQ(metafile.height, row.height) << row.file;
        ASSERT_EQ(metafile.records.size(), row.records) << row.file;
        for (const Codecs::MetafileRecord& record : metafile.records) {
            // The result is ignored: the loop only shows that decoding every record, damaged ones
            // included, returns.
            Mf::DecodeRecord(metafile, record);
        }
    }
}

// A file added to the folder without a row here would be tested by nothing.
TEST(MetafileCorpus, EveryFileOfTheFolderHasARow) {
    std::set<std::string> listed;
    for (const CorpusRow& row : kCorpus) {
        listed.insert(row.file);
    }
    std::set<std::string> present;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(Testing::DataFolder("metafile"))) {
        const std::string name = entry.path().filename().string();
        // Comparing whole sets also fails for a row whose file has left the folder; any other
        // entry, a subfolder included, needs a row.
        if (name != "SOURCES.md" && name != "read-headers.py") {
            present.insert(name);
        }
    }
    EXPECT_EQ(present, listed);
}

}  // namespace
