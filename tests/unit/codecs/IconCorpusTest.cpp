#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataFile.h"
#include "IconFixtures.h"
#include "pictures/codecs/AnimatedCursor.h"
#include "pictures/codecs/IconFile.h"

// Real-world files from other projects' test suites (tests/data/icons/SOURCES.md). The pixels of
// the bitmap images are Pillow's: tests/data/icons/make-reference-values.py writes them to
// reference-values.txt beside the files.
namespace {

namespace fs = std::filesystem;
using Step = Codecs::AnimatedCursor::Step;

struct StaticRow {
    const char* file;
    Codecs::IconFileKind kind;
    std::size_t images;
    // The chosen image.
    int width;
    int height;
    int bitCount;
    int hotspotX;
    int hotspotY;
    // A PNG image is handed to Qt whole; a bitmap image's pixels are compared with Pillow's.
    bool png;
};

constexpr auto kIcon = Codecs::IconFileKind::Icon;
constexpr auto kCursor = Codecs::IconFileKind::Cursor;

const std::vector<StaticRow> kStaticFiles = {
    // Two 4-bit sizes; the 32 x 32 one is chosen.
    {"smile.ico", kIcon, 2, 32, 32, 4, 16, 16, false},
    {"black_and_white.ico", kIcon, 1, 16, 16, 1, 8, 8, false},
    {"hopper.ico", kIcon, 1, 16, 16, 8, 8, 8, false},
    // Its directory says 16 x 32; the bitmap is 16 x 16, and the bitmap is right.
    {"hopper_unexpected.ico", kIcon, 1, 16, 16, 8, 8, 8, false},
    {"bmp-24bpp-mask.ico", kIcon, 1, 32, 32, 24, 16, 16, false},
    // Its alpha channel and its mask disagree: the alpha channel wins.
    {"bmp-32bpp-conflicting-and-mask.ico", kIcon, 1, 16, 16, 32, 8, 8, false},
    {"png-32bpp-alpha.ico", kIcon, 1, 32, 32, 32, 16, 16, true},
    {"deerstalker.cur", kCursor, 1, 32, 32, 32, 0, 0, false},
    // A 24-bit cursor whose hotspot happens to read like planes 1 and 24 bits.
    {"sample.cur", kCursor, 1, 23, 42, 24, 1, 24, false},
};

struct AnimatedRow {
    const char* file;
    std::size_t frames;
    std::vector<Step> steps;
    // The first frame.
    int width;
    int height;
    bool png;
};

const std::vector<AnimatedRow> kAnimatedFiles = {
    // PNG frames, a "rate" chunk and no "seq ".
    {"rgbrgb.ani", 6, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 1}}, 256, 256, true},
};

struct DamagedRow {
    const char* file;
    const char* damage;
};

const std::vector<DamagedRow> kDamagedFiles = {
    {"decompression_bomb.ico", "declares 65535 x 65535 pixels in 198 bytes"},
    {"randmod_crash.ico", "declares 2 x 268435457 pixels"},
    {"fail_bug779012.ico", "image offset of 2^31 - 1"},
    {"regression_crash-981fee302fe0fc543ee48292cc3d6ace7e97e633.ico",
     "image size of 2^32 - 7, and run-length compression"},
    {"bad_Bad_smile-incorrect-image-length.ico", "its entry holds half its image"},
    {"truncated_mask_32bpp.ico", "its mask is cut short; the whole file is refused"},
    {"mask_1.cur", "its entry claims 8 bytes for an 80-byte image"},
    {"no_cursors.cur", "a directory without images"},
    {"fail_invalid.3.ico", "an animated cursor with an .ico name whose chunks run past the file"},
    {"fail_CVE-2022-48622.ani", "a frame chunk runs past its list"},
    {"test.ani", "its INFO list claims 2 bytes more than it holds, so the next chunk is garbage"},
};

// Of a bitmap image, 0xAARRGGBB pixels at the top left and at the centre.
struct ReferencePixels {
    int width;
    int height;
    std::uint32_t topLeft;
    std::uint32_t centre;
};

std::map<std::string, ReferencePixels> ReadReferencePixels() {
    std::map<std::string, ReferencePixels> pixels;
    for (const Testing::TableRow& row :
         Testing::ReadTable(Testing::DataFolder("icons") / "reference-values.txt")) {
        pixels[row.at(0)] = {std::stoi(row.at(1)), std::stoi(row.at(2)),
                             static_cast<std::uint32_t>(Testing::HexField(row.at(3))),
                             static_cast<std::uint32_t>(Testing::HexField(row.at(4)))};
    }
    return pixels;
}

std::uint32_t Pixel(const Codecs::IconImage& image, int x, int y) {
    return image.pixels.pixels.at(static_cast<std::size_t>(y) * image.width + x);
}

// A pixel as it shows: one without opacity shows nothing, whatever its colour. Under a set mask
// bit Pillow keeps the colour, while the reader clears it, as Windows would invert the screen
// there unless the colour is black.
std::uint32_t Shown(std::uint32_t pixel) {
    return pixel >> 24 == 0 ? 0 : pixel;
}

TEST(IconCorpus, StaticFilesReadAsExpected) {
    const std::map<std::string, ReferencePixels> reference = ReadReferencePixels();
    std::set<std::string> bitmapFiles;
    for (const StaticRow& row : kStaticFiles) {
        const Codecs::Result<Codecs::IconFile> file =
            Codecs::ReadIconFile(Testing::ReadDataFile("icons", row.file));
        ASSERT_TRUE(file.Ok()) << row.file;
        EXPECT_EQ(file.Value().kind, row.kind) << row.file;
        EXPECT_EQ(file.Value().images.size(), row.images) << row.file;
        const Codecs::IconImage& image = file.Value().images[Codecs::ChooseIconImage(file.Value())];
        EXPECT_EQ(image.width, row.width) << row.file;
        EXPECT_EQ(image.height, row.height) << row.file;
        EXPECT_EQ(image.bitCount, row.bitCount) << row.file;
        EXPECT_EQ(image.hotspotX, row.hotspotX) << row.file;
        EXPECT_EQ(image.hotspotY, row.hotspotY) << row.file;
        ASSERT_EQ(image.IsPng(), row.png) << row.file;
        if (row.png) {
            continue;
        }
        bitmapFiles.insert(row.file);
        const auto expected = reference.find(row.file);
        ASSERT_NE(expected, reference.end()) << row.file << " has no reference pixels";
        EXPECT_EQ(image.width, expected->second.width) << row.file;
        EXPECT_EQ(image.height, expected->second.height) << row.file;
        EXPECT_EQ(Shown(Pixel(image, 0, 0)), Shown(expected->second.topLeft)) << row.file;
        EXPECT_EQ(Shown(Pixel(image, row.width / 2, row.height / 2)),
                  Shown(expected->second.centre))
            << row.file;
    }
    // A reference row without a row here would compare nothing.
    std::set<std::string> referenceFiles;
    for (const auto& [file, pixels] : reference) {
        referenceFiles.insert(file);
    }
    EXPECT_EQ(referenceFiles, bitmapFiles);
}

TEST(IconCorpus, AnimatedFilesReadAsExpected) {
    for (const AnimatedRow& row : kAnimatedFiles) {
        const std::vector<std::uint8_t> bytes = Testing::ReadDataFile("icons", row.file);
        ASSERT_TRUE(Codecs::IsAnimatedCursor(bytes)) << row.file;
        const Codecs::Result<Codecs::AnimatedCursor> cursor = Codecs::ReadAnimatedCursor(bytes);
        ASSERT_TRUE(cursor.Ok()) << row.file;
        ASSERT_EQ(cursor.Value().frames.size(), row.frames) << row.file;
        EXPECT_EQ(cursor.Value().steps, row.steps) << row.file;
        const Codecs::IconImage& first = cursor.Value().frames[0];
        EXPECT_EQ(first.width, row.width) << row.file;
        EXPECT_EQ(first.height, row.height) << row.file;
        EXPECT_EQ(first.IsPng(), row.png) << row.file;
    }
}

TEST(IconCorpus, DamagedFilesFailWithEitherReader) {
    for (const DamagedRow& row : kDamagedFiles) {
        const std::vector<std::uint8_t> bytes = Testing::ReadDataFile("icons", row.file);
        EXPECT_FALSE(Codecs::ReadIconFile(bytes).Ok()) << row.file << ": " << row.damage;
        EXPECT_FALSE(Codecs::ReadAnimatedCursor(bytes).Ok()) << row.file << ": " << row.damage;
    }
}

// A file added to the folder without a row here would be tested by nothing.
TEST(IconCorpus, EveryFileOfTheFolderHasARow) {
    std::set<std::string> listed;
    for (const StaticRow& row : kStaticFiles) {
        listed.insert(row.file);
    }
    for (const AnimatedRow& row : kAnimatedFiles) {
        listed.insert(row.file);
    }
    for (const DamagedRow& row : kDamagedFiles) {
        listed.insert(row.file);
    }
    std::set<std::string> present;
    for (const fs::directory_entry& entry : fs::directory_iterator(Testing::DataFolder("icons"))) {
        const fs::path extension = entry.path().extension();
        if (extension == ".ico" || extension == ".cur" || extension == ".ani") {
            present.insert(entry.path().filename().string());
        }
    }
    EXPECT_EQ(present, listed);
}

}  // namespace
