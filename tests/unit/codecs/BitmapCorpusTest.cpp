#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pictures/codecs/BitmapFile.h"

// Real-world bitmap files from other projects' test suites (tests/data/bmp/SOURCES.md). The
// expected pixels come from ImageMagick's decoder: a checksum of its output where it agrees with
// this reader, its output itself (tests/data/bmp/reference/) where the two differ by rounding.
namespace {

namespace fs = std::filesystem;

fs::path DataFolder() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "bmp";
}

std::vector<std::uint8_t> ReadBytes(const fs::path& name) {
    std::ifstream stream(DataFolder() / name, std::ios::binary);
    EXPECT_TRUE(stream) << name;
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// 64-bit FNV-1a over red, green, blue and an alpha of 255 for every pixel, rows from the top:
// the same bytes as ImageMagick's "convert file.bmp -depth 8 rgba:-" once its alpha is forced
// opaque.
std::uint64_t Checksum(const Codecs::RgbaImage& image) {
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const std::uint32_t pixel : image.pixels) {
        const std::uint8_t bytes[] = {static_cast<std::uint8_t>(pixel >> 16),
                                      static_cast<std::uint8_t>(pixel >> 8),
                                      static_cast<std::uint8_t>(pixel), 0xFF};
        for (const std::uint8_t byte : bytes) {
            hash = (hash ^ byte) * 0x100000001B3;
        }
    }
    return hash;
}

Codecs::RgbaImage Load(const char* file) {
    const Codecs::Result<Codecs::RgbaImage> decoded = Codecs::ReadBitmapFile(ReadBytes(file));
    EXPECT_TRUE(decoded.Ok()) << file << ": " << (decoded.Ok() ? "" : decoded.Message());
    return decoded.Ok() ? decoded.Value() : Codecs::RgbaImage{};
}

struct SameRow {
    const char* file;
    int width;
    int height;
    std::uint64_t checksum;
};

// Where ImageMagick refuses or misreads a file whose picture the suite documents as that of
// another file, the checksum is ImageMagick's for that other file.
constexpr std::uint64_t kPal1 = 0x5B87DCABE9E9F525;
constexpr std::uint64_t kPal8 = 0xB6A8550B3D91A208;
constexpr std::uint64_t kRgba32 = 0x6D5A22CB16A83775;

const std::vector<SameRow> kSameAsReference = {
    {"bmpsuite/b/badbitssize.bmp", 127, 64, kPal1},
    {"bmpsuite/b/baddens1.bmp", 127, 64, kPal1},
    {"bmpsuite/b/baddens2.bmp", 127, 64, kPal1},
    // ImageMagick checks the file size field, which Windows ignores.
    {"bmpsuite/b/badfilesize.bmp", 127, 64, kPal1},
    // 8-8-0 masks: no blue at all.
    {"bmpsuite/b/rgb16-880.bmp", 127, 64, 0x91F73CED62624B7A},
    {"bmpsuite/g/pal1.bmp", 127, 64, kPal1},
    {"bmpsuite/g/pal1bg.bmp", 127, 64, 0x090160B8F8E7ECE5},
    {"bmpsuite/g/pal1wb.bmp", 127, 64, kPal1},
    {"bmpsuite/g/pal4.bmp", 127, 64, 0xAD00074ACBB458DD},
    {"bmpsuite/g/pal4gs.bmp", 127, 64, 0x24F5E32400E8E986},
    {"bmpsuite/g/pal4rle.bmp", 127, 64, 0xAD00074ACBB458DD},
    {"bmpsuite/g/pal8-0.bmp", 127, 64, kPal8},
    {"bmpsuite/g/pal8.bmp", 127, 64, kPal8},
    {"bmpsuite/g/pal8gs.bmp", 127, 64, 0xD4CB3E0EDABC7A5B},
    {"bmpsuite/g/pal8nonsquare.bmp", 127, 32, 0x3D7BC072AEB775EC},
    {"bmpsuite/g/pal8os2.bmp", 127, 64, kPal8},
    {"bmpsuite/g/pal8rle.bmp", 127, 64, kPal8},
    {"bmpsuite/g/pal8topdown.bmp", 127, 64, kPal8},
    {"bmpsuite/g/pal8v4.bmp", 127, 64, kPal8},
    {"bmpsuite/g/pal8v5.bmp", 127, 64, kPal8},
    {"bmpsuite/g/pal8w124.bmp", 124, 61, 0xBB0CFD2BB6CFDE89},
    {"bmpsuite/g/pal8w125.bmp", 125, 62, 0xB88DA87005D4FD97},
    {"bmpsuite/g/pal8w126.bmp", 126, 63, 0xC0875CABF32AEAC1},
    {"bmpsuite/g/rgb16-565.bmp", 127, 64, 0x7BD825386097A45A},
    {"bmpsuite/g/rgb16-565pal.bmp", 127, 64, 0x7BD825386097A45A},
    {"bmpsuite/g/rgb16.bmp", 127, 64, 0xDFC37635C4AEA7E4},
    {"bmpsuite/g/rgb16bfdef.bmp", 127, 64, 0xDFC37635C4AEA7E4},
    {"bmpsuite/g/rgb24.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"bmpsuite/g/rgb24pal.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"bmpsuite/g/rgb32.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"bmpsuite/g/rgb32bf.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"bmpsuite/g/rgb32bfdef.bmp", 127, 64, 0xA9A2B59C29065CCB},
    // A one-entry colour table: index 1 is past it and shows black.
    {"bmpsuite/q/pal1p1.bmp", 127, 64, 0x3C236604B0F57DA5},
    // OS/2 headers whose size fields ImageMagick checks and refuses, or (pal8os2v2) misreads.
    {"bmpsuite/q/pal8os2-hs.bmp", 127, 64, kPal8},
    {"bmpsuite/q/pal8os2-sz.bmp", 127, 64, kPal8},
    {"bmpsuite/q/pal8os2v2.bmp", 127, 64, kPal8},
    {"bmpsuite/q/pal8os2v2-16.bmp", 127, 64, kPal8},
    {"bmpsuite/q/pal8os2v2-40sz.bmp", 127, 64, kPal8},
    {"bmpsuite/q/pal8os2v2-sz.bmp", 127, 64, kPal8},
    // 300 colour table entries, which ImageMagick refuses; the first 256 are used.
    {"bmpsuite/q/pal8oversizepal.bmp", 127, 64, kPal8},
    {"bmpsuite/q/rgb16faketrns.bmp", 127, 64, 0xDFC37635C4AEA7E4},
    {"bmpsuite/q/rgb24largepal.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"bmpsuite/q/rgb32-xbgr.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"bmpsuite/q/rgb32fakealpha.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"bmpsuite/q/rgb32h52.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"bmpsuite/q/rgba16-5551.bmp", 127, 64, 0xDFC37635C4AEA7E4},
    {"bmpsuite/q/rgba32-1.bmp", 127, 64, kRgba32},
    {"bmpsuite/q/rgba32-2.bmp", 127, 64, kRgba32},
    // Alpha bit fields (compression 6), which ImageMagick does not know.
    {"bmpsuite/q/rgba32abf.bmp", 127, 64, kRgba32},
    {"bmpsuite/q/rgba32h56.bmp", 127, 64, kRgba32},
    {"gdk-pixbuf/randmod_valid.1.bmp", 48, 48, 0x3B34E0DCF5960DDE},
    {"image-rs/Core_1_Bit.bmp", 435, 353, 0x0BF99A98A1B67BF1},
    {"image-rs/Core_4_Bit.bmp", 435, 353, 0x3B84B1E9CBDC4A2B},
    {"image-rs/Core_8_Bit.bmp", 435, 353, 0x5A203A696D7E6F98},
    {"image-rs/Info_1_Bit.bmp", 6, 6, 0x37BFF146D27E2B05},
    {"image-rs/Info_4_Bit.bmp", 6, 6, 0x81C8B6660301D775},
    {"image-rs/Info_8_Bit.bmp", 6, 6, 0x81C8B6660301D775},
    {"image-rs/Info_A8_R8_G8_B8.bmp", 6, 6, 0x81C8B6660301D775},
    {"image-rs/Info_R8_G8_B8.bmp", 6, 6, 0x81C8B6660301D775},
    {"image-rs/Info_X1_R5_G5_B5.bmp", 6, 6, 0x81C8B6660301D775},
    {"image-rs/V3_A1_R5_G5_B5.bmp", 6, 6, 0x81C8B6660301D775},
    {"image-rs/V3_R5_G6_B5.bmp", 6, 6, 0x81C8B6660301D775},
    {"image-rs/V3_X8_R8_G8_B8.bmp", 6, 6, 0x81C8B6660301D775},
    {"image-rs/V4_A8_R8_G8_B8.bmp", 16, 16, 0x0C885AE68AE5249E},
    {"image-rs/V4_R5_G6_B5.bmp", 16, 16, 0x59F646ADDBC2A26A},
    {"image-rs/V5_A1_R5_G5_B5.bmp", 16, 16, 0x24FCE2617167DF4A},
    {"image-rs/V5_A8_R8_G8_B8_Rgb.bmp", 32, 32, 0x34FD9EAA15060B25},
    {"image-rs/imagemagick_invalid_run_length_issue_2321.bmp", 25, 22, 0x423300AACADCF1AD},
    {"image-rs/lenient_V5_A8_R8_G8_B8_Rgb_BadMask.bmp", 4, 4, 0xE97B040679825F05},
    {"libjpeg-turbo/shira_bird8.bmp", 192, 144, 0x3A823684E670E6CC},
    {"libjpeg-turbo/vgl_6434_0018a.bmp", 119, 96, 0x813CDB6B834C4453},
    {"libjpeg-turbo/vgl_6548_0026a.bmp", 128, 95, 0xD087BF84E7D56E2D},
    {"pillow/hopper_rle8.bmp", 128, 128, 0x5EA947906A9F74B8},
    {"pillow/hopper_rle8_grayscale.bmp", 256, 10, 0xE71CE16CD9F30F25},
    // Its runs overrun a row; cut at the row's end, they leave the picture of hopper_rle8.
    {"pillow/hopper_rle8_row_overflow.bmp", 128, 128, 0x5EA947906A9F74B8},
    {"pillow/rgb32bf-abgr.bmp", 127, 64, 0xA9A2B59C29065CCB},
    {"pillow/rgb32bf-rgba.bmp", 127, 64, 0x6EB583B00D7E5D46},
    {"sdl_image/palette.bmp", 23, 42, 0x9A6E0A6FE398D5C1},
    {"sdl_image/sample.bmp", 23, 42, 0x895DC4B3D55CC9E6},
};

// Masks wider than 8 bits or of odd widths: ImageMagick rounds them differently by a few levels.
// Each row's reference holds ImageMagick's red, green and blue bytes, rows from the top.
struct CloseRow {
    const char* file;
    int tolerance;
};

const std::vector<CloseRow> kCloseToReference = {
    {"bmpsuite/q/rgb32-111110.bmp", 1},
    {"bmpsuite/q/rgb32-7187.bmp", 2},
    {"bmpsuite/q/rgba32-1010102.bmp", 1},
    {"bmpsuite/q/rgba32-81284.bmp", 1},
    // ImageMagick drops the 5-bit blue's low bits instead of widening them.
    {"bmpsuite/q/rgba32-61754.bmp", 8},
};

struct LoadsRow {
    const char* file;
    int width;
    int height;
    const char* why;
};

const char* const kBlackWhereSkipped =
    "pixels run-length data leaves out stay black; ImageMagick gives them colour 0";
const char* const kClippedRuns =
    "runs past the row or the image are cut; ImageMagick wraps or refuses them";
const char* const kCutShort = "the file ends early; ImageMagick refuses it";
const char* const kNarrowMasks =
    "masks of 1 to 4 bits are widened to full intensity; ImageMagick only shifts them";
const char* const kNeedsOffset =
    "its pixels start where the file header's offset says, which this reader ignores";

const std::vector<LoadsRow> kLoadsNotCompared = {
    {"bmpsuite/b/badrle.bmp", 127, 64, kClippedRuns},
    {"bmpsuite/b/badrle4.bmp", 127, 64, kClippedRuns},
    {"bmpsuite/b/badrle4bis.bmp", 127, 64, kClippedRuns},
    {"bmpsuite/b/badrle4ter.bmp", 127, 64, kClippedRuns},
    {"bmpsuite/b/badrlebis.bmp", 127, 64, kClippedRuns},
    {"bmpsuite/b/badrleter.bmp", 127, 64, kClippedRuns},
    {"bmpsuite/b/pal8badindex.bmp", 127, 64, "indexes past the colour table show black"},
    {"bmpsuite/b/shortfile.bmp", 127, 64, kCutShort},
    {"image-rs/bad/Bad_shortfile.bmp", 127, 64, kCutShort},
    {"bmpsuite/q/pal4rlecut.bmp", 127, 64, kCutShort},
    {"bmpsuite/q/pal8rlecut.bmp", 127, 64, kCutShort},
    {"image-rs/lenient_rle_overflow.bmp", 2, 2, kCutShort},
    {"bmpsuite/q/pal4rletrns.bmp", 127, 64, kBlackWhereSkipped},
    {"bmpsuite/q/pal8rletrns.bmp", 127, 64, kBlackWhereSkipped},
    {"bmpsuite/q/rgb16-231.bmp", 127, 64, kNarrowMasks},
    {"bmpsuite/q/rgb16-3103.bmp", 127, 64, kNarrowMasks},
    {"bmpsuite/q/rgba16-1924.bmp", 127, 64, kNarrowMasks},
    {"bmpsuite/q/rgba16-4444.bmp", 127, 64, kNarrowMasks},
    {"bmpsuite/q/pal8offs.bmp", 127, 64, kNeedsOffset},
    // An OS/2 1.x colour table of fewer than 256 entries, which that header cannot declare.
    {"bmpsuite/q/pal8os2sp.bmp", 127, 64, kNeedsOffset},
};

constexpr const char* kNotValid = "Bitmap image is not valid";
constexpr const char* kStreamReadError = "Stream read error";

struct RejectedRow {
    const char* file;
    const char* message;
    const char* damage;
};

const std::vector<RejectedRow> kRejected = {
    {"bmpsuite/b/badbitcount.bmp", kNotValid, "30000 bits per pixel"},
    {"image-rs/bad/Bad_badbitcount.bmp", kNotValid, "30000 bits per pixel"},
    {"bmpsuite/b/badheadersize.bmp", kNotValid, "a 66-byte header"},
    {"bmpsuite/b/badpalettesize.bmp", kStreamReadError, "305402420 colour table entries"},
    {"image-rs/bad/Bad_clrsUsed.bmp", kStreamReadError, "4278190086 colour table entries"},
    {"gdk-pixbuf/randmod_decodecolormap.bmp", kStreamReadError, "2147483664 colour entries"},
    {"bmpsuite/b/badplanes.bmp", kNotValid, "planes other than 1"},
    {"gdk-pixbuf/fail_bug777315.bmp", kNotValid, "28 planes"},
    {"gdk-pixbuf/randmod_bmp-line-overflow.bmp", kNotValid, "0 planes"},
    {"pillow/l2rgb_read.bmp", kNotValid, "12336 planes"},
    {"bmpsuite/b/badwidth.bmp", kNotValid, "a negative width"},
    {"bmpsuite/b/reallybig.bmp", kNotValid, "3000000 x 2000000 pixels"},
    {"image-rs/bad/Bad_reallybig.bmp", kNotValid, "3000000 x 2000000 pixels"},
    {"image-rs/bad/Bad_height.bmp", kNotValid, "a height of 2^31 - 1"},
    {"image-rs/bad/Bad_width.bmp", kNotValid, "a width of 2^31 - 1"},
    {"gdk-pixbuf/cve-2015-4491.bmp", kNotValid, "a height of 1509949441"},
    {"gdk-pixbuf/fail_bug776694.bmp", kNotValid, "a width of 131168"},
    {"gdk-pixbuf/randmod_bug775242.bmp", kNotValid, "a height of -2^31"},
    {"image-rs/bad/Bad_unusual_extend_buffer_usage.bmp", kNotValid, "2554 x 18803 pixels"},
    {"bmpsuite/b/rletopdown.bmp", kNotValid, "run-length data stored top-down"},
    {"gdk-pixbuf/fail_invalid.1.bmp", kNotValid, "compression 2566914247"},
    {"bmpsuite/q/pal1huffmsb.bmp", kNotValid, "OS/2 Huffman compression"},
    {"bmpsuite/q/rgb24rle24.bmp", kNotValid, "OS/2 RLE24 compression"},
    {"bmpsuite/q/rgb24jpeg.bmp", kNotValid, "a JPEG inside"},
    {"bmpsuite/q/rgb24png.bmp", kNotValid, "a PNG inside"},
    {"bmpsuite/q/pal2.bmp", kNotValid, "2 bits per pixel"},
    {"bmpsuite/q/pal2color.bmp", kNotValid, "2 bits per pixel"},
    {"bmpsuite/q/rgba64.bmp", kNotValid, "64 bits per pixel"},
    {"bmpsuite/x/ba-bm.bmp", kNotValid, "an OS/2 bitmap array (\"BA\")"},
    {"cppbmploader-v1/16.bmp", kNotValid, "a Windows 1.x bitmap without \"BM\""},
    {"cppbmploader-v1/2.bmp", kNotValid, "a Windows 1.x bitmap without \"BM\""},
    {"cppbmploader-v1/256.bmp", kNotValid, "a Windows 1.x bitmap without \"BM\""},
};

TEST(BitmapCorpus, FilesDecodeToTheirReferencePixels) {
    for (const SameRow& row : kSameAsReference) {
        const Codecs::RgbaImage image = Load(row.file);
        EXPECT_EQ(image.width, row.width) << row.file;
        EXPECT_EQ(image.height, row.height) << row.file;
        EXPECT_EQ(Checksum(image), row.checksum) << row.file;
    }
}

TEST(BitmapCorpus, FilesDecodeCloseToTheirReferencePixels) {
    for (const CloseRow& row : kCloseToReference) {
        const Codecs::RgbaImage image = Load(row.file);
        const std::vector<std::uint8_t> reference =
            ReadBytes(fs::path("reference") / fs::path(row.file).stem().concat(".rgb"));
        ASSERT_EQ(reference.size(), image.pixels.size() * 3) << row.file;
        int worst = 0;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            for (int channel = 0; channel < 3; ++channel) {
                const int ours = static_cast<int>(image.pixels[i] >> (16 - 8 * channel) & 0xFF);
                worst = std::max(worst, std::abs(ours - reference[i * 3 + channel]));
            }
        }
        EXPECT_LE(worst, row.tolerance) << row.file;
    }
}

TEST(BitmapCorpus, FilesWithoutAFaithfulReferenceStillLoad) {
    for (const LoadsRow& row : kLoadsNotCompared) {
        const Codecs::RgbaImage image = Load(row.file);
        EXPECT_EQ(image.width, row.width) << row.file << ": " << row.why;
        EXPECT_EQ(image.height, row.height) << row.file << ": " << row.why;
    }
}

TEST(BitmapCorpus, DamagedAndUnsupportedFilesFailWithTheProgramsMessages) {
    for (const RejectedRow& row : kRejected) {
        const Codecs::Result<Codecs::RgbaImage> decoded =
            Codecs::ReadBitmapFile(ReadBytes(row.file));
        ASSERT_FALSE(decoded.Ok()) << row.file << ": " << row.damage;
        EXPECT_EQ(decoded.Message(), row.message) << row.file << ": " << row.damage;
    }
}

// A file added to the folder without a row here would be tested by nothing.
TEST(BitmapCorpus, EveryFileOfTheFolderHasARow) {
    std::set<std::string> listed;
    for (const SameRow& row : kSameAsReference) {
        listed.insert(row.file);
    }
    for (const CloseRow& row : kCloseToReference) {
        listed.insert(row.file);
    }
    for (const LoadsRow& row : kLoadsNotCompared) {
        listed.insert(row.file);
    }
    for (const RejectedRow& row : kRejected) {
        listed.insert(row.file);
    }
    std::set<std::string> present;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DataFolder())) {
        if (entry.path().extension() == ".bmp") {
            present.insert(fs::relative(entry.path(), DataFolder()).generic_string());
        }
    }
    EXPECT_EQ(present, listed);
}

}  // namespace
