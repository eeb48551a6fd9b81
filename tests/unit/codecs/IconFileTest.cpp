/*
 * Tests ReadIconFile and ChooseIconImage on icon and cursor files built in memory by the
 * IconFixtures helpers, so each case sets exactly the depth, mask, directory entry or header field
 * it is about. One 9 x 2 image goes through every supported depth, and each decoded pixel is
 * compared with what its palette entry or stored colour and its mask bit should give. Other tests
 * cover indexes past a short colour table, hotspots by file type, PNG images kept as bytes, longer
 * bitmap headers and the choice among candidates. A table of damaged files must all fail with one
 * message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "IconFixtures.h"
#include "pictures/codecs/IconFile.h"
#include "pictures/codecs/ImageLimits.h"

namespace {

using namespace IconFixtures;
using Codecs::IconImage;

// Alpha byte OR'd into a 0xRRGGBB palette entry or colour to give what an opaque pixel decodes to.
constexpr std::uint32_t kOpaque = 0xFF000000;

// 9 x 2 pixels: a row crosses a byte boundary at 1 bit, ends in half a byte at 4 bits and needs
// padding at every depth; two transparent pixels show the mask's bit order and row order.
constexpr int kWidth = 9;
constexpr int kHeight = 2;
// Indexes run row-major from the top, as the decoded pixels are compared index by index, so 8 is
// (8, 0) and kWidth is (0, 1).
const std::vector<bool> kTwoHoles = [] {
    std::vector<bool> holes(kWidth * kHeight, false);
    holes[8] = true;       // top row, last pixel
    holes[kWidth] = true;  // bottom row, first pixel
    return holes;
}();

// Entries differ from one index to the next: entry 0 is 0x010203 ^ 0xA05000 = 0xA15203 and entry 1
// is 0xA25406, so a wrong index or bit order shows in the colour.
std::vector<std::uint32_t> Palette(int entries) {
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < entries; ++i) {
        palette.push_back((0x010203u * (i + 1) ^ 0xA05000u) & 0xFFFFFF);
    }
    return palette;
}

// On failure the message is recorded and an empty IconFile returned, so the caller's ASSERT on the
// image count ends the case.
Codecs::IconFile ReadOk(const ByteVector& bytes) {
    Codecs::Result<Codecs::IconFile> file = Codecs::ReadIconFile(bytes);
    EXPECT_TRUE(file.Ok()) << (file.Ok() ? "" : file.Message());
    return file.Ok() ? std::move(file).Value() : Codecs::IconFile{};
}

TEST(IconFile, DecodesEachDepthWithItsMask) {
    struct Row {
        const char* name;
        int bitCount;
        int paletteSize;
        // Stored value of pixel i; for the direct depths a colour with its stored alpha.
        std::function<std::uint32_t(int)> value;
        std::vector<bool> transparent;
        // What pixel i decodes to.
        std::function<std::uint32_t(int, std::uint32_t stored)> expected;
    };
    const std::vector<std::uint32_t> palette16 = Palette(16);
    // A pixel under a set mask bit decodes to 0, colour included; any other becomes its colour
    // made opaque.
    const auto masked = [](int i, std::uint32_t color) {
        return kTwoHoles[i] ? 0u : (color | kOpaque);
    };
    // The palette is captured by value, so the returned lambda keeps its own copy after a
    // temporary argument such as Palette(2) is gone.
    const auto indexed = [](const std::vector<std::uint32_t>& palette) {
        return [palette](int i, std::uint32_t index) {
            return kTwoHoles[i] ? 0u : (palette[index] | kOpaque);
        };
    };
    // Pixel values come from formulas chosen to vary along a row. At 1 bit, (i * 5 + 1) % 3 % 2
    // gives 1, 0, 0 for i = 0, 1, 2. In the last row alpha is i * 15, 0 at pixel 0 and 255 at
    // pixel 17, and every mask bit is set, yet each pixel must come back as stored.
    const std::vector<Row> rows = {
        {"1 bit", 1, 2, [](int i) { return (i * 5 + 1) % 3 % 2; }, kTwoHoles, indexed(Palette(2))},
        {"4 bits", 4, 16, [](int i) { return (i * 7) % 16; }, kTwoHoles, indexed(palette16)},
        {"8 bits", 8, 256, [](int i) { return (i * 29) % 256; }, kTwoHoles, indexed(Palette(256))},
        {"24 bits", 24, 0, [](int i) { return 0x123456u * (i + 1) & 0xFFFFFF; }, kTwoHoles, masked},
        {"32 bits, no alpha: the mask decides", 32, 0,
         [](int i) { return 0x654321u * (i + 1) & 0xFFFFFF; }, kTwoHoles, masked},
        {"32 bits with alpha: the mask is ignored", 32, 0,
         [](int i) { return static_cast<std::uint32_t>(i * 15) << 24 | 0x00ABCDEF; },
         std::vector<bool>(kWidth * kHeight, true),
         [](int, std::uint32_t stored) { return stored; }},
    };
    for (const Row& row : rows) {
        // Fields in order: width, height, depth, palette, stored values (filled in below) and
        // mask.
        DibPixels pixels{kWidth, kHeight,        row.bitCount, Palette(row.paletteSize),
                         {},     row.transparent};
        for (int i = 0; i < kWidth * kHeight; ++i) {
            pixels.values.push_back(row.value(i));
        }
        const Codecs::IconFile file = ReadOk(IconFile(1, {{Dib(pixels)}}));
        ASSERT_EQ(file.images.size(), 1u) << row.name;
        const IconImage& image = file.images[0];
        EXPECT_EQ(image.width, kWidth) << row.name;
        EXPECT_EQ(image.height, kHeight) << row.name;
        EXPECT_EQ(image.bitCount, row.bitCount) << row.name;
        ASSERT_EQ(image.pixels.pixels.size(), std::size_t{kWidth * kHeight}) << row.name;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            EXPECT_EQ(image.pixels.pixels[i], row.expected(i, pixels.values[i]))
                << row.name << ", pixel " << i;
        }
    }
}

// One palette entry and stored indexes 0 and 200: index 0 gives opaque red, and 200 falls past the
// table and gives opaque black.
TEST(IconFile, IndexesPastAShortColourTableAreBlack) {
    DibPixels pixels{2, 1, 8, {0xFF0000}, {0, 200}, {}};
    const Codecs::IconFile file = ReadOk(IconFile(1, {{Dib(pixels)}}));
    ASSERT_EQ(file.images.size(), 1u);
    EXPECT_EQ(file.images[0].pixels.pixels, (std::vector<std::uint32_t>{0xFFFF0000, kOpaque}));
}

TEST(IconFile, CursorsTakeTheirHotspotFromTheDirectoryAndIconsTheirCentre) {
    // 16 x 8 at 24 bits, so an icon's centre is (16 / 2, 8 / 2) = (8, 4).
    const ByteVector image = Dib({16, 8, 24, {}, std::vector<std::uint32_t>(16 * 8), {}});
    const Codecs::IconFile cursor = ReadOk(IconFile(2, {{image, 5, 7}}));
    ASSERT_EQ(cursor.images.size(), 1u);
    EXPECT_EQ(cursor.kind, Codecs::IconFileKind::Cursor);
    EXPECT_EQ(cursor.images[0].hotspotX, 5);
    EXPECT_EQ(cursor.images[0].hotspotY, 7);

    // The same entry values 1 and 24 that a cursor takes as its hotspot are ignored for an icon
    // (type 1) and a stock icon (type 0), which get the centre.
    const Codecs::IconFile icon = ReadOk(IconFile(1, {{image, 1, 24}}));
    ASSERT_EQ(icon.images.size(), 1u);
    EXPECT_EQ(icon.kind, Codecs::IconFileKind::Icon);
    EXPECT_EQ(icon.images[0].hotspotX, 8);
    EXPECT_EQ(icon.images[0].hotspotY, 4);

    const Codecs::IconFile stock = ReadOk(IconFile(0, {{image, 1, 24}}));
    EXPECT_EQ(stock.kind, Codecs::IconFileKind::StockIcon);
    EXPECT_EQ(stock.images[0].hotspotX, 8);
}

// The reported size comes from the PNG header alone and the depth is reported as 32; the pixels
// stay empty, as the PNG is kept undecoded.
TEST(IconFile, KeepsPngImagesAsTheirBytes) {
    const ByteVector png = PngHeaderOnly(48, 40, 8, 6);
    const Codecs::IconFile file = ReadOk(IconFile(2, {{png, 3, 4}}));
    ASSERT_EQ(file.images.size(), 1u);
    const IconImage& image = file.images[0];
    EXPECT_TRUE(image.IsPng());
    EXPECT_EQ(image.png, png);
    EXPECT_EQ(image.width, 48);
    EXPECT_EQ(image.height, 40);
    EXPECT_EQ(image.bitCount, 32);
    EXPECT_EQ(image.hotspotX, 3);
    EXPECT_EQ(image.hotspotY, 4);
    EXPECT_TRUE(image.pixels.pixels.empty());
}

// A small sound icon, damaged in one way per row.
TEST(IconFile, RejectsDamagedFiles) {
    // A 4 x 4 image at 4 bits with a full 16-entry palette, every pixel index 3, which reads on
    // its own; each row below damages one thing about it.
    const ByteVector good = Dib({4, 4, 4, Palette(16), std::vector<std::uint32_t>(16, 3), {}});
    // Overwrites 32-bit fields of the bitmap header, by offset. Spare bytes follow the image, so
    // that a header asking for a little more than there is fails by what it says, not by where
    // the file ends.
    constexpr auto kBeyondTheSide = static_cast<std::uint32_t>(Codecs::kMaxImageSide + 1);
    // Writes each value little-endian at its offset in the bitmap header: 0 the header's size, 4
    // the width, 8 the height, 14 the depth, 16 the compression and 32 the colours used. Heights
    // are written doubled where the row is about the image's height, as the stored height spans
    // image and mask.
    const auto withHeader = [&good](std::vector<std::pair<std::size_t, std::uint32_t>> fields) {
        ByteVector image = good;
        image.resize(image.size() + 64, 0);
        for (const auto& [offset, value] : fields) {
            for (int i = 0; i < 4; ++i) {
                image[offset + i] = (value >> (8 * i)) & 0xFF;
            }
        }
        return IconFile(1, {{image}});
    };
    // by must not exceed the size, as nothing checks it.
    const auto cut = [](ByteVector bytes, std::size_t by) {
        bytes.resize(bytes.size() - by);
        return bytes;
    };
    ByteVector reserved = IconFile(1, {{good}});
    // Sets the first byte of the file, inside its reserved field.
    reserved[0] = 1;
    // In the wrapping row 0xFFFFFFF0 + 0x20 overflows 32 bits to 0x10, which would look in range
    // if summed in 32 bits.
    const std::vector<std::pair<const char*, ByteVector>> rows = {
        {"empty file", {}},
        {"header cut short", {0, 0, 1, 0, 1}},
        {"type 3", IconFile(3, {{good}})},
        {"reserved field set", reserved},
        {"no images", IconFile(1, {})},
        {"directory cut short", cut(IconFile(1, {{good}}), good.size() + 1)},
        {"offset past the end", IconFile(1, {{good, 1, 4, 0x10000}})},
        {"size past the end", IconFile(1, {{good, 1, 4, std::nullopt, 0x10000}})},
        {"offset and size wrapping around 32 bits", IconFile(1, {{good, 1, 4, 0xFFFFFFF0u, 0x20}})},
        {"entries sharing one image",
         IconFile(1, {{good}, {{}, 1, 4, 54, 136}, {{}, 1, 4, 54, 136}})},
        {"image cut short in its mask", IconFile(1, {{cut(good, 1)}})},
        {"entry ending inside its colour table", IconFile(1, {{good, 1, 4, std::nullopt, 100}})},
        {"a sound image followed by a damaged one",
         IconFile(1, {{good}, {ByteVector(good.begin(), good.begin() + 30)}})},
        {"bitmap header shorter than 40 bytes", withHeader({{0, 12}})},
        {"bitmap header longer than the image", withHeader({{0, 4000}})},
        {"zero width", withHeader({{4, 0}})},
        {"negative width", withHeader({{4, 0xFFFFFFFC}})},
        {"height of one row, no image above the mask", withHeader({{8, 1}})},
        {"top-down rows", withHeader({{8, 0xFFFFFFF8}})},
        {"16 bits per pixel", withHeader({{14, 16}})},
        {"run-length compression", withHeader({{16, 2}})},
        {"more colours than 4 bits index", withHeader({{32, 17}})},
        {"width beyond the side limit", withHeader({{4, kBeyondTheSide}})},
        {"height beyond the side limit", withHeader({{8, 2 * kBeyondTheSide}})},
        {"16384 x 4097, beyond the pixel limit", withHeader({{4, 16384}, {8, 2 * 4097}})},
        {"declared size of 65535 x 65535", withHeader({{4, 65535}, {8, 2 * 65535}})},
        {"PNG without its header chunk",
         IconFile(1, {{ByteVector{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}}})},
        {"PNG of an unknown colour type", IconFile(1, {{PngHeaderOnly(32, 32, 8, 5)}})},
        {"PNG beyond the side limit", IconFile(1, {{PngHeaderOnly(kBeyondTheSide, 1, 8, 6)}})},
        {"PNG beyond the pixel limit", IconFile(1, {{PngHeaderOnly(16384, 16384, 8, 6)}})},
    };
    // Every cause must give the same message, compared exactly.
    for (const auto& [name, bytes] : rows) {
        const Codecs::Result<Codecs::IconFile> file = Codecs::ReadIconFile(bytes);
        ASSERT_FALSE(file.Ok()) << name;
        EXPECT_EQ(file.Message(), "Icon image is not valid") << name;
    }
}

TEST(IconFile, AcceptsLongerBitmapHeadersAndSkipsTheirExtraFields) {
    ByteVector image = Dib({2, 1, 24, {}, {0x102030, 0x405060}, {}});
    // 124 - 40 = 84, so the 84 inserted bytes sit between the first 40 header bytes and the
    // pixels; the reader must skip by the stated header size to reach the right pixels.
    image[0] = 124;  // a BITMAPV5HEADER: 84 more bytes before the pixels
    image.insert(image.begin() + 40, 84, 0xEE);
    const Codecs::IconFile file = ReadOk(IconFile(1, {{image}}));
    ASSERT_EQ(file.images.size(), 1u);
    EXPECT_EQ(file.images[0].pixels.pixels, (std::vector<std::uint32_t>{0xFF102030, 0xFF405060}));
}

// Sets only size and depth, which ChooseIconImage is given; pixels stay empty.
IconImage Candidate(int width, int height, int bitCount) {
    IconImage image;
    image.width = width;
    image.height = height;
    image.bitCount = bitCount;
    return image;
}

TEST(IconFile, ChoosesTheImageClosestTo32WithTheMostColours) {
    struct Row {
        const char* name;
        std::vector<IconImage> images;
        std::size_t expected;
    };
    // With 40 x 40 at 8 from 32 and 16 x 16 at 16, the closer larger one wins despite its 1 bit.
    // With 256 x 256 at 224 away, 16 x 16 wins. 32 x 64 is 32 off in height, so 24 x 24 wins.
    const std::vector<Row> rows = {
        {"exact size beats more colours",
         {Candidate(48, 48, 32), Candidate(32, 32, 4), Candidate(16, 16, 32)},
         1},
        {"more colours among equal sizes",
         {Candidate(32, 32, 4), Candidate(32, 32, 24), Candidate(32, 32, 8)},
         1},
        {"closest when none is 32", {Candidate(16, 16, 8), Candidate(256, 256, 32)}, 0},
        {"closer larger over farther smaller", {Candidate(16, 16, 32), Candidate(40, 40, 1)}, 1},
        {"first of equals", {Candidate(48, 48, 8), Candidate(48, 48, 8)}, 0},
        {"both sides count", {Candidate(32, 64, 32), Candidate(24, 24, 32)}, 1},
    };
    for (const Row& row : rows) {
        // An icon file holding only the candidate images, in the row's order, so the index
        // returned points into row.images.
        const Codecs::IconFile file{Codecs::IconFileKind::Icon, row.images};
        EXPECT_EQ(Codecs::ChooseIconImage(file), row.expected) << row.name;
    }
}

}  // namespace
