#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/codecs/BitmapFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

struct Bitmap {
    std::int32_t width = 3;
    std::int32_t height = 2;  // negative: rows stored top-down
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 8;
    std::uint32_t colorsUsed = 2;
    std::vector<std::uint32_t> palette = {0x102030, 0xA0B0C0};
    // Stored rows, already padded.
    Bytes rows = {0, 1, 0, 0, 1, 0, 1, 0};
};

// "BM", the file header, a BITMAPINFOHEADER, the colour table and the rows.
Bytes Write(const Bitmap& bitmap) {
    Bytes out = {'B', 'M'};
    PutU32(out, 0);  // file size, which readers ignore
    PutU32(out, 0);
    PutU32(out, 0);  // pixel offset; the rows follow the colour table
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(bitmap.width));
    PutU32(out, static_cast<std::uint32_t>(bitmap.height));
    PutU16(out, bitmap.planes);
    PutU16(out, bitmap.bitCount);
    for (int field = 0; field < 4; ++field) {
        PutU32(out, 0);  // compression, image size, resolution
    }
    PutU32(out, bitmap.colorsUsed);
    PutU32(out, 0);
    for (std::uint32_t colour : bitmap.palette) {
        PutU32(out, colour);
    }
    out.insert(out.end(), bitmap.rows.begin(), bitmap.rows.end());
    return out;
}

constexpr std::uint32_t kDark = 0xFF102030;
constexpr std::uint32_t kLight = 0xFFA0B0C0;

TEST(BitmapFile, DecodesRowsBottomUpAndTopDown) {
    Bitmap bitmap;
    const auto bottomUp = Codecs::ReadBitmapFile(Write(bitmap));
    ASSERT_TRUE(bottomUp.Ok()) << bottomUp.Message();
    EXPECT_EQ(bottomUp.Value().pixels,
              (std::vector<std::uint32_t>{kLight, kDark, kLight, kDark, kLight, kDark}));

    bitmap.height = -2;
    const auto topDown = Codecs::ReadBitmapFile(Write(bitmap));
    ASSERT_TRUE(topDown.Ok()) << topDown.Message();
    EXPECT_EQ(topDown.Value().pixels,
              (std::vector<std::uint32_t>{kDark, kLight, kDark, kLight, kDark, kLight}));
}

TEST(BitmapFile, DirectColourPixelsAreOpaque) {
    Bitmap bitmap;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.bitCount = 32;
    bitmap.colorsUsed = 0;
    bitmap.palette = {};
    bitmap.rows = {0x30, 0x20, 0x10, 0x00};  // blue, green, red, unused
    const auto decoded = Codecs::ReadBitmapFile(Write(bitmap));
    ASSERT_TRUE(decoded.Ok()) << decoded.Message();
    EXPECT_EQ(decoded.Value().pixels, std::vector<std::uint32_t>{kDark});
}

TEST(BitmapFile, PixelsCutShortStillLoadWithBlackRows) {
    Bitmap bitmap;
    bitmap.rows.resize(4);  // only the bottom row
    const auto decoded = Codecs::ReadBitmapFile(Write(bitmap));
    ASSERT_TRUE(decoded.Ok()) << decoded.Message();
    EXPECT_EQ(
        decoded.Value().pixels,
        (std::vector<std::uint32_t>{0xFF000000, 0xFF000000, 0xFF000000, kDark, kLight, kDark}));
}

TEST(BitmapFile, AColourTableOfMoreThan256EntriesIsCut) {
    Bitmap bitmap;
    bitmap.colorsUsed = 300;
    bitmap.palette.resize(300, 0xFFFFFF);
    const auto decoded = Codecs::ReadBitmapFile(Write(bitmap));
    ASSERT_TRUE(decoded.Ok()) << decoded.Message();
    EXPECT_EQ(decoded.Value().pixels[1], kDark);
}

TEST(BitmapFile, DamageFailsWithTheProgramsMessages) {
    struct Row {
        const char* name;
        Bytes file;
        const char* message;
    };
    Bitmap twoPlanes;
    twoPlanes.planes = 2;
    Bitmap huge;
    huge.width = 100000;
    Bitmap fourBytesOfTable;
    Bytes cutInTable = Write(fourBytesOfTable);
    cutInTable.resize(14 + 40 + 4);
    Bytes cutInInfoHeader = Write(Bitmap{});
    cutInInfoHeader.resize(30);
    Bytes noBm = Write(Bitmap{});
    noBm[1] = 'A';
    const std::vector<Row> rows = {
        {"Empty", {}, "Stream read error"},
        {"CutInFileHeader", {'B', 'M', 0, 0}, "Stream read error"},
        {"CutInInfoHeader", cutInInfoHeader, "Stream read error"},
        {"CutInColourTable", cutInTable, "Stream read error"},
        {"NoBM", noBm, "Bitmap image is not valid"},
        {"TwoPlanes", Write(twoPlanes), "Bitmap image is not valid"},
        {"HugeDeclaredSize", Write(huge), "Bitmap image is not valid"},
    };
    for (const Row& row : rows) {
        const auto decoded = Codecs::ReadBitmapFile(row.file);
        ASSERT_FALSE(decoded.Ok()) << row.name;
        EXPECT_EQ(decoded.Message(), row.message) << row.name;
    }
}

}  // namespace
