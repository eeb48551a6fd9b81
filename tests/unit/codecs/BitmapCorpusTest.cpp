#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DataFile.h"
#include "Fnv1a.h"
#include "pictures/codecs/BitmapFile.h"

// Real-world bitmap files from other projects' test suites (tests/data/bmp/SOURCES.md). The
// expected pixels come from ImageMagick's decoder, as tests/data/bmp/make-reference-values.py
// writes them to tests/data/bmp/reference/: a checksum of its output where it agrees with this
// reader (checksums.txt), its output itself where the two differ by rounding.
namespace {

namespace fs = std::filesystem;

// 64-bit FNV-1a over red, green, blue and an alpha of 255 for every pixel, rows from the top:
// the same bytes as ImageMagick's "convert file.bmp -depth 8 rgba:-" once its alpha is forced
// opaque.
std::uint64_t Checksum(const Codecs::RgbaImage& image) {
    Testing::Fnv1a hash;
    for (const std::uint32_t pixel : image.pixels) {
        for (const int shift : {16, 8, 0}) {
            hash.Add(static_cast<std::uint8_t>(pixel >> shift));
        }
        hash.Add(0xFF);
    }
    return hash.Value();
}

Codecs::RgbaImage Load(const std::string& file) {
    const Codecs::Result<Codecs::RgbaImage> decoded =
        Codecs::ReadBitmapFile(Testing::ReadDataFile("bmp", file));
    EXPECT_TRUE(decoded.Ok()) << file << ": " << (decoded.Ok() ? "" : decoded.Message());
    return decoded.Ok() ? decoded.Value() : Codecs::RgbaImage{};
}

struct SameRow {
    std::string file;
    int width;
    int height;
    std::uint64_t checksum;
    // Where ImageMagick refuses or misreads a file whose picture the BMP Suite documents as that
    // of another file, the other file, whose checksum is ImageMagick's.
    std::string decodedInstead;
};

std::vector<SameRow> ReadSameAsReference() {
    std::vector<SameRow> rows;
    for (const Testing::TableRow& row :
         Testing::ReadTable(Testing::DataFolder("bmp") / "reference" / "checksums.txt")) {
        rows.push_back({row.at(0), std::stoi(row.at(1)), std::stoi(row.at(2)),
                        Testing::HexField(row.at(3)), row.size() > 4 ? row.at(4) : ""});
    }
    return rows;
}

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
    // 253 bytes of run-length data for 2554 x 18803 pixels, which the memory a picture may take
    // allows.
    {"image-rs/bad/Bad_unusual_extend_buffer_usage.bmp", 2554, 18803, kCutShort},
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
    for (const SameRow& row : ReadSameAsReference()) {
        const Codecs::RgbaImage image = Load(row.file);
        EXPECT_EQ(image.width, row.width) << row.file;
        EXPECT_EQ(image.height, row.height) << row.file;
        EXPECT_EQ(Checksum(image), row.checksum)
            << row.file << (row.decodedInstead.empty() ? "" : ", as " + row.decodedInstead);
    }
}

TEST(BitmapCorpus, FilesDecodeCloseToTheirReferencePixels) {
    for (const CloseRow& row : kCloseToReference) {
        const Codecs::RgbaImage image = Load(row.file);
        const std::vector<std::uint8_t> reference = Testing::ReadDataFile(
            "bmp", fs::path("reference") / fs::path(row.file).stem().concat(".rgb"));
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
            Codecs::ReadBitmapFile(Testing::ReadDataFile("bmp", row.file));
        ASSERT_FALSE(decoded.Ok()) << row.file << ": " << row.damage;
        EXPECT_EQ(decoded.Message(), row.message) << row.file << ": " << row.damage;
    }
}

// A file added to the folder without a row here would be tested by nothing.
TEST(BitmapCorpus, EveryFileOfTheFolderHasARow) {
    std::set<std::string> listed;
    for (const SameRow& row : ReadSameAsReference()) {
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
    const fs::path folder = Testing::DataFolder("bmp");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".bmp") {
            present.insert(fs::relative(entry.path(), folder).generic_string());
        }
    }
    EXPECT_EQ(present, listed);
}

}  // namespace
