#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "codecs/IconFixtures.h"
#include "pictures/codecs/AnimatedCursor.h"
#include "pictures/codecs/IconFile.h"

// Real-world files from other projects' test suites (tests/data/icons/SOURCES.md). The pixel
// values of the bitmap images were checked against Pillow's decoder.
namespace {

namespace fs = std::filesystem;
using Step = Codecs::AnimatedCursor::Step;

fs::path DataFolder() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "icons";
}

std::vector<std::uint8_t> ReadBytes(const std::string& name) {
    std::ifstream stream(DataFolder() / name, std::ios::binary);
    EXPECT_TRUE(stream) << name;
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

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
    bool png;
    // Pixels at the top left and at the centre; unused for PNG images.
    std::uint32_t topLeft;
    std::uint32_t centre;
};

constexpr auto kIcon = Codecs::IconFileKind::Icon;
constexpr auto kCursor = Codecs::IconFileKind::Cursor;

const std::vector<StaticRow> kStaticFiles = {
    // Two 4-bit sizes; the 32 x 32 one is chosen.
    {"smile.ico", kIcon, 2, 32, 32, 4, 16, 16, false, 0x00000000, 0xFFFFFF00},
    {"black_and_white.ico", kIcon, 1, 16, 16, 1, 8, 8, false, 0xFF000000, 0xFFFFFFFF},
    {"hopper.ico", kIcon, 1, 16, 16, 8, 8, 8, false, 0xFF010109, 0xFFC44323},
    // Its directory says 16 x 32; the bitmap is 16 x 16, and the bitmap is right.
    {"hopper_unexpected.ico", kIcon, 1, 16, 16, 8, 8, 8, false, 0xFF010109, 0xFFC44323},
    {"bmp-24bpp-mask.ico", kIcon, 1, 32, 32, 24, 16, 16, false, 0x00000000, 0xFF999999},
    // Its alpha channel and its mask disagree: the alpha channel wins.
    {"bmp-32bpp-conflicting-and-mask.ico", kIcon, 1, 16, 16, 32, 8, 8, false, 0x800000FF,
     0x800000FF},
    {"png-32bpp-alpha.ico", kIcon, 1, 32, 32, 32, 16, 16, true, 0, 0},
    {"deerstalker.cur", kCursor, 1, 32, 32, 32, 0, 0, false, 0xDA000019, 0xFF545756},
    // A 24-bit cursor whose hotspot happens to read like planes 1 and 24 bits.
    {"sample.cur", kCursor, 1, 23, 42, 24, 1, 24, false, 0xFFFC0201, 0xFF964F1A},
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

std::uint32_t Pixel(const Codecs::IconImage& image, int x, int y) {
    return image.pixels.pixels.at(static_cast<std::size_t>(y) * image.width + x);
}

TEST(IconCorpus, StaticFilesReadAsExpected) {
    for (const StaticRow& row : kStaticFiles) {
        const Codecs::Result<Codecs::IconFile> file = Codecs::ReadIconFile(ReadBytes(row.file));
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
        if (!row.png) {
            EXPECT_EQ(Pixel(image, 0, 0), row.topLeft) << row.file;
            EXPECT_EQ(Pixel(image, row.width / 2, row.height / 2), row.centre) << row.file;
        }
    }
}

TEST(IconCorpus, AnimatedFilesReadAsExpected) {
    for (const AnimatedRow& row : kAnimatedFiles) {
        const std::vector<std::uint8_t> bytes = ReadBytes(row.file);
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
        const std::vector<std::uint8_t> bytes = ReadBytes(row.file);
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
    for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder())) {
        if (entry.path().filename() != "SOURCES.md") {
            present.insert(entry.path().filename().string());
        }
    }
    EXPECT_EQ(present, listed);
}

}  // namespace
