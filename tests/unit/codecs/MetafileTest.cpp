#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "codecs/MetafileFixtures.h"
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
    const auto without = [](ByteVector bytes, std::size_t from, std::size_t count) {
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
        return bytes;
    };
    const auto with = [](ByteVector bytes, std::size_t at, const ByteVector& field) {
        std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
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
        ASSERT_FALSE(read.Ok()) << row.name;
        EXPECT_EQ(read.Message(), "Metafile is not valid") << row.name;
    }
}

struct ListRow {
    const char* name;
    ByteVector bytes;
    std::size_t records;
};

ByteVector WithoutLast(ByteVector bytes, std::size_t count) {
    bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(count), bytes.end());
    return bytes;
}

// A record the file cannot hold ends the list; the records before it stay.
TEST(Metafile, DamagedRecordEndsTheList) {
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
    const Dib dib = Dib24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    const ByteVector stretchDib = Dwords({0, 0, 0, 0, 2, 2});
    const auto stretchDiBits = [&](std::int64_t bitsSize) {
        return Join({Dwords({0, 0, 10, 10}), stretchDib, Dwords({80, 40, 120, bitsSize}),
                     Dwords({0, 0x00CC0020, 2, 2}), dib.header, dib.bits});
    };
    struct Row {
        const char* name;
        std::optional<Mf::Command> decoded;
    };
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
    EXPECT_TRUE(DecodeEmf(81, stretchDiBits(16)).has_value());
}

TEST(MetafileRecords, BitmapsAreTopDownWithTheSourceCountedFromTheTop) {
    // Red, green on the top row; blue, white under them.
    const std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (const bool topDown : {false, true}) {
        const Dib dib = Dib24(2, 2, pixels, topDown);
        // The source is the bottom row: for a bottom-up bitmap that is source row 0.
        const std::int64_t sourceY = topDown ? 1 : 0;
        const std::optional<Mf::Command> decoded =
            DecodeEmf(81, Join({Dwords({0, 0, 10, 10}), Dwords({5, 6, 0, sourceY, 2, 1}),
                                Dwords({80, 40, 120, static_cast<std::int64_t>(dib.bits.size())}),
                                Dwords({0, 0x00CC0020, 20, 10}), dib.header, dib.bits}));
        ASSERT_TRUE(decoded) << topDown;
        const auto& bitmap = std::get<Mf::Bitmap>(*decoded);
        EXPECT_EQ(bitmap.image.pixels,
                  (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}))
            << topDown;
        EXPECT_EQ(bitmap.source.top, 1) << topDown;
        EXPECT_EQ(bitmap.dest.left, 5);
        EXPECT_EQ(bitmap.dest.right, 20);
    }
}

TEST(MetafileRecords, BitBltWithoutBitmapIsAPatternFill) {
    // Raster operation, source y and x, a reserved word, height, width, y, x.
    const std::optional<Mf::Command> decoded =
        DecodeWmf(0x0940, Join({Dwords({0x00F00021}), Words({0, 0, 0, 20, 30, 5, 6})}));
    ASSERT_TRUE(decoded);
    const auto& fill = std::get<Mf::PatBlt>(*decoded);
    EXPECT_EQ(fill.rop, 0x00F00021u);
    EXPECT_EQ(fill.dest.left, 6);
    EXPECT_EQ(fill.dest.top, 5);
    EXPECT_EQ(fill.dest.right, 30);
    EXPECT_EQ(fill.dest.bottom, 20);
}

// Files from other projects' test suites (tests/data/metafile/SOURCES.md) and files named after
// the damage the fuzzer found.
fs::path DataFolder() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "metafile";
}

TEST(MetafileCorpus, EveryFileReadsOrIsRefused) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DataFolder())) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") {
            continue;
        }
        std::ifstream stream(entry.path(), std::ios::binary);
        const ByteVector bytes{std::istreambuf_iterator<char>(stream),
                               std::istreambuf_iterator<char>()};
        const Codecs::Result<Codecs::Metafile> read = Codecs::ReadMetafile(bytes);
        if (!read.Ok()) {
            EXPECT_EQ(read.Message(), "Metafile is not valid") << entry.path();
            continue;
        }
        for (const Codecs::MetafileRecord& record : read.Value().records) {
            Mf::DecodeRecord(read.Value(), record);
        }
    }
}

}  // namespace
