/*
 * Builds small bitmap files in memory from a `Bitmap` description and checks what
 * `Codecs::ReadBitmapFile`, `Codecs::ReadBitmapShortfall` and `Codecs::ReadIndexedBitmapFile` make
 * of them. `WriteHeader` lays out the bitmap header for the chosen header size, and `Write` wraps
 * it with "BM", a zeroed file header, the colour table and the raw rows. Each test starts from the
 * default 3 x 2 two-colour picture, changes a few fields, writes the bytes and compares the
 * decoded pixels, shortfall or error message with expected values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pictures/codecs/BitmapFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

// Little-endian, low byte first: 0x7C01 is written as 01 7C, the byte order every field of a
// bitmap file uses.
void PutU16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Four bytes, lowest first: 0x102030 becomes 30 20 10 00.
void PutU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The OS/2 1.x header, whose width and height are 16-bit fields and which has no compression,
// colour count or masks.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;

// The defaults describe a valid 3 x 2 picture at 8 bits with a two-entry colour table, so a test
// only sets what it checks. The default rows hold the bottom row 0 1 0 and then the top row 1 0 1,
// each padded to 4 bytes, so it decodes top first as light, dark, light, dark, light, dark.
struct Bitmap {
    // 12: OS/2 1.x; 16 to 64: OS/2 2.x (40: Windows); 52, 56, 108, 124: longer Windows headers.
    std::uint32_t headerSize = kInfoHeader;
    std::int32_t width = 3;
    std::int32_t height = 2;  // negative: rows stored top-down
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 8;
    std::uint32_t compression = 0;
    // Written into the header as the colour table's length; it is kept equal to the palette's size
    // unless a test wants the two to disagree.
    std::uint32_t colorsUsed = 2;
    // After a 40-byte header, inside longer ones.
    std::vector<std::uint32_t> masks;
    // Entries are 0x00RRGGBB, which `PutU32` stores as blue, green, red, 0. The decoder adds an
    // opaque alpha, giving `kDark` and `kLight`.
    std::vector<std::uint32_t> palette = {0x102030, 0xA0B0C0};
    // Stored rows, already padded, or run-length data.
    Bytes rows = {0, 1, 0, 0, 1, 0, 1, 0};
};

Bytes WriteHeader(const Bitmap& bitmap) {
    Bytes header;
    PutU32(header, bitmap.headerSize);
    if (bitmap.headerSize == kCoreHeader) {
        // The casts keep the low 16 bits, so a height of -2 is stored as 0xFFFE.
        PutU16(header, static_cast<std::uint16_t>(bitmap.width));
        PutU16(header, static_cast<std::uint16_t>(bitmap.height));
        PutU16(header, bitmap.planes);
        PutU16(header, bitmap.bitCount);
        return header;
    }
    // A negative width or height is stored as its two's complement bit pattern.
    PutU32(header, static_cast<std::uint32_t>(bitmap.width));
    PutU32(header, static_cast<std::uint32_t>(bitmap.height));
    PutU16(header, bitmap.planes);
    PutU16(header, bitmap.bitCount);
    PutU32(header, bitmap.compression);
    for (int field = 0; field < 3; ++field) {
        PutU32(header, 0);  // image size, resolution
    }
    PutU32(header, bitmap.colorsUsed);
    PutU32(header, 0);
    // With a 40-byte header the masks land just after it; with a 52- to 124-byte header they fill
    // the mask fields that begin at byte 40.
    for (std::uint32_t mask : bitmap.masks) {
        PutU32(header, mask);
    }
    // A 40-byte header's masks follow it; short OS/2 headers end early, longer headers carry
    // fields nothing reads.
    if (bitmap.headerSize != kInfoHeader) {
        // Cuts a 16-byte header after the bit count, or pads a longer one with zeros. For example,
        // a 56-byte header with three masks is 52 bytes before it is padded.
        header.resize(bitmap.headerSize);
    }
    return header;
}

// "BM", the file header, the bitmap header, masks after a 40-byte one, the colour table and the
// rows.
Bytes Write(const Bitmap& bitmap) {
    // The file header is 14 bytes: "BM", then size, reserved and pixel offset, each a 32-bit
    // field.
    Bytes out = {'B', 'M'};
    PutU32(out, 0);  // file size, which readers ignore
    PutU32(out, 0);
    PutU32(out, 0);  // pixel offset; the rows follow the colour table
    const Bytes header = WriteHeader(bitmap);
    out.insert(out.end(), header.begin(), header.end());
    for (std::uint32_t colour : bitmap.palette) {
        PutU32(out, colour);
        if (bitmap.headerSize == kCoreHeader) {
            // For a 12-byte header the zero fourth byte is dropped, leaving three-byte blue,
            // green, red entries.
            out.pop_back();  // OS/2 1.x entries have no fourth byte
        }
    }
    out.insert(out.end(), bitmap.rows.begin(), bitmap.rows.end());
    return out;
}

// On failure it returns an empty vector rather than a default image, so the caller's comparison
// fails and reports the mismatch.
Pixels Decode(const Bitmap& bitmap) {
    const auto decoded = Codecs::ReadBitmapFile(Write(bitmap));
    EXPECT_TRUE(decoded.Ok()) << decoded.Message();
    return decoded.Ok() ? decoded.Value().pixels : Pixels{};
}

// The colour-table entries with an opaque alpha. `kBlack` is what pixels the file leaves out or
// cannot name decode to.
constexpr std::uint32_t kDark = 0xFF102030;
constexpr std::uint32_t kLight = 0xFFA0B0C0;
constexpr std::uint32_t kBlack = 0xFF000000;

TEST(BitmapFile, DecodesRowsBottomUpAndTopDown) {
    Bitmap bitmap;
    EXPECT_EQ(Decode(bitmap), (Pixels{kLight, kDark, kLight, kDark, kLight, kDark}));
    // The same stored bytes read as top-down, so the two rows swap places in the output.
    bitmap.height = -2;
    EXPECT_EQ(Decode(bitmap), (Pixels{kDark, kLight, kDark, kLight, kDark, kLight}));
}

TEST(BitmapFile, ReadsEveryHeaderForm) {
    struct Row {
        const char* name;
        std::uint32_t headerSize;
    };
    const std::vector<Row> rows = {
        {"Os2Core", 12},
        {"Os2ShortestHeader", 16},
        {"Os2LongestHeader", 64},
        {"Info", 40},
        {"V4", 108},
        {"V5", 124},
    };
    for (const Row& row : rows) {
        Bitmap bitmap;
        bitmap.headerSize = row.headerSize;
        bitmap.bitCount = 1;
        // One bit per pixel, highest bit first: 0x40 is 010 and 0xA0 is 101. Each row is padded to
        // 4 bytes.
        bitmap.rows = {0x40, 0, 0, 0, 0xA0, 0, 0, 0};  // 0 1 0 at the bottom, 1 0 1 on top
        EXPECT_EQ(Decode(bitmap), (Pixels{kLight, kDark, kLight, kDark, kLight, kDark}))
            << row.name;
    }
}

// Each row decodes a 2 x 1 picture with no colour table. For example, 24 bits stores blue, green,
// red, so 30 20 10 gives 0x102030. The 6 pixel bytes are padded to 8. In the 10-bit case, pixel
// 0x3FF80000 has red 0x3FF, which becomes 0xFF, and green 0x200, which becomes 0x80.
TEST(BitmapFile, DirectAndMaskedPixelsAreOpaque) {
    struct Row {
        const char* name;
        std::uint32_t headerSize;
        std::uint16_t bitCount;
        std::uint32_t compression;
        std::vector<std::uint32_t> masks;
        Bytes pixels;
        Pixels expected;
    };
    const std::vector<Row> rows = {
        {"TwentyFourBits",
         40,
         24,
         0,
         {},
         {0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0, 0, 0},
         {kDark, kLight}},
        {"ThirtyTwoBitsIgnoreTheFourthByte",
         40,
         32,
         0,
         {},
         {0x30, 0x20, 0x10, 0x00, 0, 0, 0, 9},
         {kDark, kBlack}},
        // 5-5-5; low values are widened by repeating their bits: 00001 becomes 00001000.
        {"SixteenBitsWithoutMasks",
         40,
         16,
         0,
         {},
         {0x01, 0x7C, 0xE0, 0x03},
         {0xFFFF0008, 0xFF00FF00}},
        {"MasksAfterAnInfoHeader",
         40,
         16,
         3,
         {0xF800, 0x07E0, 0x001F},
         {0xE0, 0x07, 0x1F, 0},
         {0xFF00FF00, 0xFF0000FF}},
        {"AlphaMaskIsSkipped",
         40,
         16,
         6,
         {0xF800, 0x07E0, 0x001F, 0xFFFF},
         {0x1F, 0, 0, 0},
         {0xFF0000FF, kBlack}},
        // 2-bit red 10 -> 10101010, 2-bit green 01 -> 01010101, 2-bit blue 11 -> 11111111.
        {"NarrowMasksInsideTheHeader",
         56,
         16,
         3,
         {0x03, 0x0C, 0x30},
         {0x36, 0, 0, 0},
         {0xFFAA55FF, kBlack}},
        // 10-bit channels keep their 8 highest bits.
        {"WideMasksInsideAV5Header",
         124,
         32,
         3,
         {0x3FF00000, 0x000FFC00, 0x000003FF},
         {0x00, 0x00, 0xF8, 0x3F, 0xFF, 0x03, 0, 0},
         {0xFFFF8000, 0xFF0000FF}},
    };
    for (const Row& row : rows) {
        Bitmap bitmap;
        bitmap.headerSize = row.headerSize;
        bitmap.width = 2;
        bitmap.height = 1;
        bitmap.bitCount = row.bitCount;
        bitmap.compression = row.compression;
        bitmap.colorsUsed = 0;
        // Direct-colour pixels need no table; a colour count of zero keeps the header consistent
        // with that.
        bitmap.palette = {};
        bitmap.masks = row.masks;
        bitmap.rows = row.pixels;
        EXPECT_EQ(Decode(bitmap), row.expected) << row.name;
    }
}

// Indexes 0 to 3 are black, red, green and white, and a 4 x 2 picture is decoded from run-length
// data. A pair (n, i) repeats index i n times. (0, 0) ends a row, (0, 1) ends the picture, (0, 2,
// dx, dy) moves the position, and (0, n, ...) gives n literal indexes padded to an even byte
// count. For example, in "RunsAndEndOfLine" the bottom row is two red and two green, then an end
// of row, then four white on top.
TEST(BitmapFile, RunLengthDataStaysInsideTheImage) {
    constexpr std::uint32_t kRed = 0xFFFF0000;
    constexpr std::uint32_t kGreen = 0xFF00FF00;
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    struct Row {
        const char* name;
        std::uint16_t bitCount;
        Bytes data;
        Pixels expected;  // 4 x 2, top row first
    };
    const std::vector<Row> rows = {
        {"RunsAndEndOfLine",
         8,
         {2, 1, 2, 2, 0, 0, 4, 3, 0, 1},
         {kWhite, kWhite, kWhite, kWhite, kRed, kRed, kGreen, kGreen}},
        {"RunPastTheRowEndIsCutNotWrapped",
         8,
         {6, 1, 0, 0, 1, 2, 0, 1},
         {kGreen, kBlack, kBlack, kBlack, kRed, kRed, kRed, kRed}},
        {"DeltaLeavesSkippedPixelsBlack",
         8,
         {0, 2, 1, 1, 1, 3, 0, 1},
         {kBlack, kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
        {"AbsoluteRunIsPaddedToAWord",
         8,
         {0, 3, 1, 2, 3, 0, 1, 1, 0, 0, 4, 2, 0, 1},
         {kGreen, kGreen, kGreen, kGreen, kRed, kGreen, kWhite, kRed}},
        {"MovePastTheTopEndsTheImage",
         8,
         {0, 2, 0, 5, 4, 1, 0, 0, 4, 1},
         {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
        {"AbsoluteRunCutByTheFileKeepsItsPixels",
         8,
         {2, 1, 0, 4, 2},
         {kBlack, kBlack, kBlack, kBlack, kRed, kRed, kGreen, kBlack}},
        {"IndexPastTheColourTableIsBlack",
         8,
         {2, 9, 2, 1, 0, 1},
         {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kRed, kRed}},
        // The table's four colours are indexes 0 to 3: index 4 is the first past it.
        {"IndexEqualToTheColourCountIsBlack",
         8,
         {2, 4, 1, 3, 1, 4, 0, 0, 0, 4, 4, 3, 4, 3, 0, 1},
         {kBlack, kWhite, kBlack, kWhite, kBlack, kBlack, kWhite, kBlack}},
        {"FourBitRunsAlternateTheTwoHalves",
         4,
         {4, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1},
         {kWhite, kRed, kGreen, kBlack, kRed, kGreen, kRed, kGreen}},
        // Five pixels take three bytes and a padding byte; the fifth is cut at the row's end.
        {"FourBitAbsoluteRunIsPaddedToAWord",
         4,
         {0, 5, 0x12, 0x31, 0x20, 0, 0, 0, 4, 0x33, 0, 1},
         {kWhite, kWhite, kWhite, kWhite, kRed, kGreen, kWhite, kRed}},
    };
    for (const Row& row : rows) {
        Bitmap bitmap;
        bitmap.width = 4;
        bitmap.height = 2;
        bitmap.bitCount = row.bitCount;
        // Compression 1 is the 8-bit run-length form and 2 the 4-bit one. The other pairings are
        // rejected in `DamageFailsWithTheProgramsMessages`.
        bitmap.compression = row.bitCount == 8 ? 1 : 2;
        bitmap.colorsUsed = 4;
        bitmap.palette = {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF};
        bitmap.rows = row.data;
        EXPECT_EQ(Decode(bitmap), row.expected) << row.name;
    }
}

// Resizing the default rows keeps their first bytes. 4 bytes hold only the bottom row, so the top
// row is black. 6 bytes add the top row's first two indexes, so only its third pixel is black.
TEST(BitmapFile, PixelsCutShortStillLoadWithBlackPixels) {
    struct Row {
        const char* name;
        std::size_t rowBytes;
        Pixels expected;
    };
    const std::vector<Row> rows = {
        {"CutBetweenRows", 4, {kBlack, kBlack, kBlack, kDark, kLight, kDark}},
        {"CutInsideARow", 6, {kLight, kDark, kBlack, kDark, kLight, kDark}},
    };
    for (const Row& row : rows) {
        Bitmap bitmap;
        bitmap.rows.resize(row.rowBytes);
        EXPECT_EQ(Decode(bitmap), row.expected) << row.name;
    }
}

// The rows the editors' checker says are missing are those left black above: of 3 x 2 pixels at
// 8 bits, 4 bytes a row.
TEST(BitmapFile, RowsCutShortAreCountedFromTheLastStored) {
    struct Row {
        const char* name;
        std::size_t rowBytes;
        std::int32_t height;
        std::optional<int> missingRows;
    };
    const std::vector<Row> rows = {
        {"AllRows", 8, 2, std::nullopt},
        {"AllRowsAndMore", 12, 2, std::nullopt},
        {"CutInsideTheLastRow", 6, 2, 1},
        {"CutBetweenRows", 4, 2, 1},
        {"NoPixels", 0, 2, 2},
        {"TopDownCut", 4, -2, 1},
    };
    // A shortfall is reported only when rows are missing, never when extra bytes follow. Its
    // height is positive even for top-down files, and the sign instead sets `bottomUp`. In
    // "TopDownCut" the 4 stored bytes are the top row, so one row, the bottom one, is missing.
    for (const Row& row : rows) {
        Bitmap bitmap;
        bitmap.height = row.height;
        bitmap.rows.resize(row.rowBytes);
        const std::optional<Codecs::BitmapShortfall> shortfall =
            Codecs::ReadBitmapShortfall(Write(bitmap));
        ASSERT_EQ(shortfall.has_value(), row.missingRows.has_value()) << row.name;
        if (shortfall) {
            EXPECT_EQ(shortfall->missingRows, *row.missingRows) << row.name;
            EXPECT_EQ(shortfall->height, 2) << row.name;
            EXPECT_EQ(shortfall->bottomUp, row.height > 0) << row.name;
        }
    }
    // Run-length data gives no shortfall even with no data at all, since its length does not
    // follow from the picture's size.
    Bitmap runLength;
    runLength.compression = 1;
    runLength.rows = {};
    EXPECT_FALSE(Codecs::ReadBitmapShortfall(Write(runLength))) << "run-length data";
}

// The rows follow all 300 entries, so pixel 1 (top row, index 0) is `kDark` only if the reader
// skips past every entry while keeping just 256 colours.
TEST(BitmapFile, AColourTableOfMoreThan256EntriesIsCut) {
    Bitmap bitmap;
    bitmap.colorsUsed = 300;
    bitmap.palette.resize(300, 0xFFFFFF);
    EXPECT_EQ(Decode(bitmap)[1], kDark);
}

// A strip far wider than a screen costs little memory and shows: 16385 x 10
// pixels of 24 bits, 480 KB, each pixel's colour telling its place.
TEST(BitmapFile, LongSidesWithinTheMemoryShow) {
    constexpr int kWidth = 16385;
    constexpr int kHeight = 10;
    // Red holds x >> 8, green y and blue x & 0xFF, so every pixel tells its place. For example,
    // (8000, 5) gives 0xFF1F0540.
    const auto colour = [](int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>(x >> 8) << 16 |
               static_cast<std::uint32_t>(y) << 8 | static_cast<std::uint32_t>(x & 0xFF);
    };
    Bitmap bitmap;
    bitmap.width = kWidth;
    // Negative so the rows are stored top first, matching the loop's order.
    bitmap.height = -kHeight;
    bitmap.bitCount = 24;
    bitmap.colorsUsed = 0;
    bitmap.palette = {};
    bitmap.rows.clear();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t c = colour(x, y);
            // Stored blue, green, red, the reverse of the packed value's byte order.
            bitmap.rows.insert(bitmap.rows.end(),
                               {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                static_cast<std::uint8_t>(c >> 16)});
        }
        bitmap.rows.resize(bitmap.rows.size() + 1, 0);  // 49155 bytes padded to 49156
    }
    const auto decoded = Codecs::ReadBitmapFile(Write(bitmap));
    ASSERT_TRUE(decoded.Ok()) << decoded.Message();
    ASSERT_EQ(decoded.Value().width, kWidth);
    ASSERT_EQ(decoded.Value().height, kHeight);
    for (const auto& [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {8000, 5}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_EQ(decoded.Value().pixels[static_cast<std::size_t>(y) * kWidth + x], colour(x, y))
            << x << "," << y;
    }
}

TEST(BitmapFile, DamageFailsWithTheProgramsMessages) {
    struct Row {
        const char* name;
        Bytes file;
        const char* message;
    };
    // `with` changes one field of the default picture before writing, and `cut` truncates a valid
    // file so that reading stops inside a chosen part.
    const auto with = [](auto change) {
        Bitmap bitmap;
        change(bitmap);
        return Write(bitmap);
    };
    const auto cut = [](Bytes file, std::size_t size) {
        file.resize(size);
        return file;
    };
    Bytes noBm = Write(Bitmap{});
    // Makes the signature "BA", which the reader turns away.
    noBm[1] = 'A';
    const Bytes masked = with([](Bitmap& b) {
        b.bitCount = 16;
        b.compression = 3;
        b.colorsUsed = 0;
        b.palette = {};
        b.masks = {0xF800, 0x07E0, 0x001F};
    });
    const std::vector<Row> rows = {
        {"Empty", {}, "Stream read error"},
        {"CutInFileHeader", {'B', 'M', 0, 0}, "Stream read error"},
        {"CutInInfoHeader", cut(Write(Bitmap{}), 30), "Stream read error"},
        {"CutInMasks", cut(masked, 14 + 40 + 8), "Stream read error"},
        {"CutInColourTable", cut(Write(Bitmap{}), 14 + 40 + 4), "Stream read error"},
        {"CutInOs2ColourTable", cut(with([](Bitmap& b) { b.headerSize = 12; }), 14 + 12 + 5),
         "Stream read error"},
        {"ColourTableLargerThanTheFile", with([](Bitmap& b) { b.colorsUsed = 0xFFFFFFFF; }),
         "Stream read error"},
        {"NoBM", noBm, "Bitmap image is not valid"},
        {"TwoPlanes", with([](Bitmap& b) { b.planes = 2; }), "Bitmap image is not valid"},
        {"UnknownHeaderSize", with([](Bitmap& b) { b.headerSize = 66; }),
         "Bitmap image is not valid"},
        {"SideBeyondTheLongest", with([](Bitmap& b) {
             // 2^25 + 1 pixels wide with a height of 1, so the side's length is refused rather
             // than the pixel count.
             b.width = (1 << 25) + 1;
             b.height = 1;
         }),
         "Bitmap image is not valid"},
        {"TooManyPixels", with([](Bitmap& b) { b.width = b.height = 16384; }),
         "Bitmap image is not valid"},
        {"TwoBits", with([](Bitmap& b) { b.bitCount = 2; }), "Bitmap image is not valid"},
        {"SixtyFourBits", with([](Bitmap& b) { b.bitCount = 64; }), "Bitmap image is not valid"},
        {"Jpeg", with([](Bitmap& b) { b.compression = 4; }), "Bitmap image is not valid"},
        {"Png", with([](Bitmap& b) { b.compression = 5; }), "Bitmap image is not valid"},
        {"Os2Huffman", with([](Bitmap& b) {
             // With a 64-byte OS/2 header at 1 bit per pixel, compression 3 names OS/2 Huffman
             // coding, not bit masks.
             b.headerSize = 64;
             b.bitCount = 1;
             b.compression = 3;
         }),
         "Bitmap image is not valid"},
        {"RunLengthTopDown", with([](Bitmap& b) {
             b.compression = 1;
             b.height = -2;
         }),
         "Bitmap image is not valid"},
        {"Rle4WithEightBits", with([](Bitmap& b) { b.compression = 2; }),
         "Bitmap image is not valid"},
        {"MasksOnTwentyFourBits", with([](Bitmap& b) {
             b.bitCount = 24;
             b.compression = 3;
             b.masks = {0xFF0000, 0xFF00, 0xFF};
         }),
         "Bitmap image is not valid"},
        {"MaskWithAGap", with([](Bitmap& b) {
             b.bitCount = 16;
             b.compression = 3;
             // 0xF00F has a gap between its set bits, so it is not one run of bits.
             b.masks = {0xF00F, 0x07E0, 0x001F};
         }),
         "Bitmap image is not valid"},
    };
    for (const Row& row : rows) {
        const auto decoded = Codecs::ReadBitmapFile(row.file);
        ASSERT_FALSE(decoded.Ok()) << row.name;
        EXPECT_EQ(decoded.Message(), row.message) << row.name;
    }
}

using Indexes = std::vector<std::uint8_t>;

// The indexes come back top row first, with each row's padding bytes kept, so `rowBytes` is 4 for
// 3 pixels. The colours are always 256, and entries past the file's table are black.
TEST(IndexedBitmapFile, KeepsTheStoredRowsFromTheTopWithAColourForEveryIndex) {
    Bitmap bitmap;  // 3 x 2: 0 1 0 at the bottom, 1 0 1 on top, rows padded to 4 bytes
    const auto bottomUp = Codecs::ReadIndexedBitmapFile(Write(bitmap));
    ASSERT_TRUE(bottomUp);
    EXPECT_EQ(bottomUp->width, 3);
    EXPECT_EQ(bottomUp->height, 2);
    EXPECT_EQ(bottomUp->rowBytes, 4U);
    EXPECT_EQ(bottomUp->indexes, (Indexes{1, 0, 1, 0, 0, 1, 0, 0}));
    Pixels colors(256, kBlack);
    colors[0] = kDark;
    colors[1] = kLight;
    EXPECT_EQ(bottomUp->colors, colors);

    bitmap.height = -2;
    const auto topDown = Codecs::ReadIndexedBitmapFile(Write(bitmap));
    ASSERT_TRUE(topDown);
    // A top-down file's stored bytes are already top first, so they come back unchanged.
    EXPECT_EQ(topDown->indexes, bitmap.rows);
}

// 300 entries are cut to 256, and the rows are still found after the whole table.
TEST(IndexedBitmapFile, AColourTableOfMoreThan256EntriesIsCut) {
    Bitmap bitmap;
    bitmap.colorsUsed = 300;
    bitmap.palette.resize(300, 0xFFFFFF);
    const auto indexed = Codecs::ReadIndexedBitmapFile(Write(bitmap));
    ASSERT_TRUE(indexed);
    ASSERT_EQ(indexed->colors.size(), 256U);
    EXPECT_EQ(indexed->colors[1], kLight);
}

// These files only the full reader reads, or explains why it cannot.
TEST(IndexedBitmapFile, OtherFilesAreLeftToTheFullReader) {
    // Each row makes a change that the indexed reader answers with an empty result rather than a
    // picture.
    struct Row {
        const char* name;
        void (*change)(Bitmap&);
    };
    const std::vector<Row> rows = {
        {"FourBits",
         [](Bitmap& b) {
             b.bitCount = 4;
             b.rows = {0x01, 0, 0, 0, 0x10, 0x10, 0, 0};
         }},
        {"TwentyFourBits",
         [](Bitmap& b) {
             b.bitCount = 24;
             b.colorsUsed = 0;
             b.palette = {};
             b.rows.assign(24, 0);
         }},
        {"RunLength", [](Bitmap& b) { b.compression = 1; }},
        // The full reader shows the missing pixels black, which no index may stand for.
        {"CutInsideTheLastRow", [](Bitmap& b) { b.rows.resize(6); }},
        {"ColourTableLargerThanTheFile", [](Bitmap& b) { b.colorsUsed = 0xFFFFFFFF; }},
        {"TwoPlanes", [](Bitmap& b) { b.planes = 2; }},
    };
    for (const Row& row : rows) {
        Bitmap bitmap;
        row.change(bitmap);
        EXPECT_FALSE(Codecs::ReadIndexedBitmapFile(Write(bitmap))) << row.name;
    }
    Bytes noBm = Write(Bitmap{});
    // Any first byte other than 'B' leaves the signature invalid.
    noBm[0] = 'X';
    EXPECT_FALSE(Codecs::ReadIndexedBitmapFile(noBm));
}

}  // namespace
