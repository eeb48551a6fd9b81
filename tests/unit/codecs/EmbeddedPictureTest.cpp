/*
 * Reads pictures cut out of real RTF files through the codec entry point of their kind, and
 * damaged or altered copies of them, then checks the size each reader reports and, for some rows,
 * sampled pixels or the failure message. PictureOf finds the n-th \pict group by a plain text
 * search, wraps that group alone in a minimal RTF document and parses it with the fixture reader,
 * so each row gets one RichText::Picture. The four ReadFunction wrappers adapt each entry point to
 * that Picture. The tests are tables of rows walked in a loop, with a row's name in every failure
 * message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "DataFile.h"
#include "pictures/codecs/EmbeddedPicture.h"
#include "richtext/RtfFixtures.h"

// The pictures that real-world RTF files embed (tests/data/rtf), read through the entry point of
// their kind. Expected sizes come from the RTF's own \picw and \pich where they are the picture's
// size (metafiles, in hundredths of a millimetre: round(picw * 96 / 2540)), and from Python PIL
// otherwise, as are the expected pixels; tests/tools/extract_rtf_pictures.py --raw writes the
// bytes that PIL read.
namespace {

using Codecs::EmbeddedPicture;
using Codecs::Result;
using ReadFunction = std::function<Result<EmbeddedPicture>(const RichText::Picture&)>;

const ReadFunction kPng = [](const RichText::Picture& p) {
    return Codecs::ReadEmbeddedPng(p.data);
};
const ReadFunction kJpeg = [](const RichText::Picture& p) {
    return Codecs::ReadEmbeddedJpeg(p.data);
};
// Only the Windows metafile reader takes the picture's stated width and height (\picw and \pich),
// since its size comes from them; the other three readers get the bytes alone.
const ReadFunction kWmf = [](const RichText::Picture& p) {
    return Codecs::ReadEmbeddedWindowsMetafile(p.data, p.width, p.height);
};
const ReadFunction kEmf = [](const RichText::Picture& p) {
    return Codecs::ReadEmbeddedEnhancedMetafile(p.data);
};

// The n-th \pict group of an RTF file (from 1), read on its own: the reader passes over those in
// \nonshppict, which hold the Windows metafile that stands in for a newer picture.
RichText::Picture PictureOf(const std::string& file, int n) {
    const std::string rtf = Testing::ReadText(Testing::DataFolder("rtf") / file);
    // start begins at npos so the first search runs from offset 0, and each later search starts
    // one past the previous match. So after n rounds start holds the n-th "{\pict"; for n = 2 the
    // second search begins just after the first group's brace.
    std::size_t start = std::string::npos;
    for (int i = 0; i < n; ++i) {
        // A plain text search counts every \pict group wherever it sits, so n also reaches the
        // \nonshppict groups that a reader of the whole file would pass over.
        start = rtf.find("{\\pict", start == std::string::npos ? 0 : start + 1);
        if (start == std::string::npos) {
            ADD_FAILURE() << file << " has no picture " << n;
            return {};
        }
    }
    // Counts braces from the group's opening one: depth is 1 after it and returns to 0 at its
    // matching '}', where end stops. So end + 1 - start is the group's length including both
    // braces.
    std::size_t end = start;
    for (int depth = 0; end < rtf.size(); ++end) {
        depth += rtf[end] == '{' ? 1 : rtf[end] == '}' ? -1 : 0;
        if (depth == 0) {
            break;
        }
    }
    // Wrapped alone in an \rtf1 group, the picture is parsed outside any enclosing \nonshppict, so
    // the reader keeps it and yields exactly one picture.
    const RichText::Document document =
        RtfFixtures::Read("{\\rtf1 " + rtf.substr(start, end + 1 - start) + "}");
    const std::vector<const RichText::Picture*> pictures = RtfFixtures::Pictures(document);
    // EXPECT rather than ASSERT, so a wrong count is recorded and an empty Picture still comes
    // back; the caller's read then fails on it.
    EXPECT_EQ(pictures.size(), 1u) << file << " picture " << n;
    return pictures.empty() ? RichText::Picture{} : *pictures.front();
}

// Null when the content holds something other than decoded pixels, which the callers test before
// looking at any pixel.
const Codecs::RgbaImage* Pixels(const EmbeddedPicture& picture) {
    return std::get_if<Codecs::RgbaImage>(&picture.content);
}

// Row-major from the top left: with width 34, (17, 17) is index 17 * 34 + 17 = 595. The mask drops
// the top byte, so samples compare as 0xRRGGBB whatever the alpha.
std::uint32_t PixelAt(const Codecs::RgbaImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFF;
}

// Channels within a small difference: PIL's libjpeg and ours may round differently.
bool CloseTo(std::uint32_t a, std::uint32_t b) {
    // The shifts pick red, green and blue in turn. 0xC4C4C4 against 0xC8C4C4 differs by 4 in red
    // and passes; 0xC9C4C4 differs by 5 and fails.
    for (const int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) >
            4) {
            return false;
        }
    }
    return true;
}

struct SamplePixel {
    int x;
    int y;
    std::uint32_t rgb;
};

// One real picture: which \pict group of which file, the reader for it, the expected size and
// optional pixel samples; without samples only the size is checked.
struct RealCase {
    const char* what;
    std::string file;
    int picture;
    ReadFunction read;
    int width;
    int height;
    std::vector<SamplePixel> pixels;
};

TEST(EmbeddedPicture, RealPicturesReadAtTheirSize) {
    // A metafile row's size is round(picw * 96 / 2540): 1422 gives 53.7, so 54, and 2304 gives
    // 87.1, so 87. 5556 and 2778 give 210 and 105.
    const std::vector<RealCase> rows = {
        {"PNG, truecolour", "striprtf-r/amenimo.rtf", 1, kPng, 16, 16, {}},
        {"PNG, palette", "rtfpipe/phprtflite_images.rtf", 3, kPng, 32, 32, {}},
        {"PNG, taller than wide", "striprtf-py/Example_text.rtf", 1, kPng, 84, 136, {}},
        {"JPEG, small",
         "rtfpipe/phprtflite_images.rtf",
         1,
         kJpeg,
         34,
         34,
         {{0, 0, 0xF0EEF9}, {17, 17, 0xC4C4C4}, {33, 33, 0xFFFFFF}, {11, 8, 0x000050}}},
        {"JPEG, photo",
         "rtfpipe/phprtflite_images.rtf",
         4,
         kJpeg,
         143,
         107,
         {{0, 0, 0x679B50}, {71, 53, 0x4F2B1B}, {142, 106, 0x9AC590}, {47, 26, 0xC1A576}}},
        // \picw1422\pich2304 over a window of 68 x 110.
        {"Windows metafile with bitmaps", "striprtf-py/Example_text.rtf", 2, kWmf, 54, 87, {}},
        // \picw423\pich423 over a window of 17 x 17.
        {"Windows metafile, small", "striprtf-r/amenimo.rtf", 2, kWmf, 16, 16, {}},
        // \picw17357\pich8678 over a window of 656 x 328.
        {"Windows metafile of text", "rtfpipe/Issue46.rtf", 1, kWmf, 656, 328, {}},
        // \picw5556\pich2778 over the same window.
        {"Windows metafile drawn smaller", "rtfpipe/Issue46.rtf", 2, kWmf, 210, 105, {}},
    };
    for (const RealCase& row : rows) {
        const Result<EmbeddedPicture> read = row.read(PictureOf(row.file, row.picture));
        ASSERT_TRUE(read.Ok()) << row.what << ": " << read.Message();
        const EmbeddedPicture& picture = read.Value();
        EXPECT_EQ(picture.width, row.width) << row.what;
        EXPECT_EQ(picture.height, row.height) << row.what;
        if (row.pixels.empty()) {
            continue;
        }
        const Codecs::RgbaImage* image = Pixels(picture);
        // Stops the row when there are no pixels or too few, since PixelAt indexes without a
        // bounds check.
        ASSERT_NE(image, nullptr) << row.what;
        ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(row.width) * row.height);
        for (const SamplePixel& sample : row.pixels) {
            // The actual and expected colours are printed in hex to show which channel is off.
            EXPECT_TRUE(CloseTo(PixelAt(*image, sample.x, sample.y), sample.rgb))
                << row.what << " at " << sample.x << ", " << sample.y << ": " << std::hex
                << PixelAt(*image, sample.x, sample.y) << " for " << sample.rgb;
        }
    }
}

// Packed bitmaps: those that the metafiles above hold in their DibStretchBlt records, 1 bit per
// pixel, at the offset the extraction script found them.
struct DibCase {
    // Where a packed bitmap lies inside a metafile's data, in bytes, with its expected size, its
    // count of opaque black pixels and one known black and one known white position.
    const char* what;
    std::string file;
    int picture;
    std::size_t offset;
    std::size_t size;
    int width;
    int height;
    int blackPixels;
    // A black pixel and a white one, counted from the top left.
    int blackX;
    int blackY;
    int whiteX;
    int whiteY;
};

TEST(EmbeddedPicture, PackedBitmapsOfRealMetafiles) {
    const std::vector<DibCase> rows = {
        {"16 x 16", "striprtf-r/amenimo.rtf", 2, 94, 112, 16, 16, 92, 5, 0, 0, 0},
        {"84 x 136", "striprtf-py/Example_text.rtf", 2, 1816, 1680, 84, 136, 3075, 38, 2, 0, 0},
    };
    for (const DibCase& row : rows) {
        const RichText::Picture metafile = PictureOf(row.file, row.picture);
        // Keeps offset + size inside the data, so the subspan below never runs past it.
        ASSERT_GE(metafile.data.size(), row.offset + row.size) << row.what;
        const Result<EmbeddedPicture> read =
            Codecs::ReadEmbeddedDib(Codecs::Bytes(metafile.data).subspan(row.offset, row.size));
        ASSERT_TRUE(read.Ok()) << row.what << ": " << read.Message();
        const Codecs::RgbaImage* image = Pixels(read.Value());
        ASSERT_NE(image, nullptr) << row.what;
        EXPECT_EQ(read.Value().width, row.width) << row.what;
        EXPECT_EQ(read.Value().height, row.height) << row.what;
        ASSERT_EQ(image->width, row.width) << row.what;
        ASSERT_EQ(image->height, row.height) << row.what;
        // Counts pixels equal to kOpaqueBlack as a whole 32-bit value, alpha included, while the
        // two checks after it compare colour alone.
        EXPECT_EQ(std::count(image->pixels.begin(), image->pixels.end(), Codecs::kOpaqueBlack),
                  row.blackPixels)
            << row.what;
        EXPECT_EQ(PixelAt(*image, row.blackX, row.blackY), 0x000000u) << row.what;
        EXPECT_EQ(PixelAt(*image, row.whiteX, row.whiteY), 0xFFFFFFu) << row.what;
    }
}

// Works on a copy; a size at or above the length leaves the bytes as they are.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(std::min(bytes.size(), size));
    return bytes;
}

// Writes value least significant byte first, or mirrored when bigEndian: 1 << 30 lands as 00 00 00
// 40 or 40 00 00 00. offset + 4 must not pass the end, as nothing checks it.
std::vector<std::uint8_t> PutU32(std::vector<std::uint8_t> bytes, std::size_t offset,
                                 std::uint32_t value, bool bigEndian = false) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(bigEndian ? 3 - i : i)] =
            static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

// failure is a prefix of the expected message; when it is empty the read must succeed at width x
// height.
struct DamageCase {
    const char* what;
    std::function<Result<EmbeddedPicture>()> read;
    // Empty: the picture reads, at this size.
    std::string failure;
    int width = 0;
    int height = 0;
};

TEST(EmbeddedPicture, DamagedAndLyingPictures) {
    const RichText::Picture png = PictureOf("rtfpipe/phprtflite_images.rtf", 3);
    const RichText::Picture jpeg = PictureOf("rtfpipe/phprtflite_images.rtf", 4);
    RichText::Picture wmf = PictureOf("striprtf-py/Example_text.rtf", 2);
    // The same packed bitmap as the 84 x 136 row of the test above, copied out so that rows can
    // cut or change it.
    const std::vector<std::uint8_t> dib = [&] {
        const auto bytes = Codecs::Bytes(wmf.data).subspan(1816, 1680);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }();
    // Width and height of 0 leave the reader no stated size, so the window of 68 x 110 is taken as
    // hundredths of a millimetre: round(68 * 96 / 2540) = 3 and round(110 * 96 / 2540) = 4.
    RichText::Picture unsized = wmf;
    unsized.width = 0;
    unsized.height = 0;
    // The metafile header and its end-of-file record alone: no window set up.
    RichText::Picture windowless = wmf;
    windowless.data = Cut(wmf.data, 18);
    windowless.data.insert(windowless.data.end(), {3, 0, 0, 0, 0, 0});
    // Without a window the stated size alone decides: 2540 * 96 / 2540 = 96 and 1270 * 96 / 2540 =
    // 48.
    windowless.width = 2540;
    windowless.height = 1270;

    const std::vector<DamageCase> rows = {
        {"PNG cut inside its header", [&] { return Codecs::ReadEmbeddedPng(Cut(png.data, 20)); },
         Codecs::kInvalidPngMessage},
        {"PNG claiming 2^30 x 2^30",
         [&] {
             // In a PNG the header chunk's width and height begin at bytes 16 and 20, after the
             // 8-byte signature and the chunk's length and type, and are big-endian.
             return Codecs::ReadEmbeddedPng(
                 PutU32(PutU32(png.data, 16, 1u << 30, true), 20, 1u << 30, true));
         },
         Codecs::kInvalidPngMessage},
        {"JPEG of two bytes", [&] { return Codecs::ReadEmbeddedJpeg(Cut(jpeg.data, 2)); },
         "JPEG error #"},
        {"JPEG cut after its header, decoded as far as it goes",
         [&] { return Codecs::ReadEmbeddedJpeg(Cut(jpeg.data, jpeg.data.size() / 2)); }, "", 143,
         107},
        {"packed bitmap cut inside its header",
         [&] { return Codecs::ReadEmbeddedDib(Cut(dib, 20)); }, "Stream read error"},
        {"packed bitmap claiming 2^30 rows",
         [&] { return Codecs::ReadEmbeddedDib(PutU32(dib, 8, 1u << 30)); },
         "Bitmap image is not valid"},
        {"packed bitmap with a file header before it",
         [&] {
             // A 14-byte file header put before the packed bitmap, which the packed reader refuses
             // rather than skips.
             std::vector<std::uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0};
             file.insert(file.end(), dib.begin(), dib.end());
             return Codecs::ReadEmbeddedDib(file);
         },
         "Bitmap image is not valid"},
        {"Windows metafile cut inside its header",
         [&] { return Codecs::ReadEmbeddedWindowsMetafile(Cut(wmf.data, 17), 1422, 2304); },
         "Metafile is not valid"},
        {"Windows metafile given as an enhanced one",
         [&] { return Codecs::ReadEmbeddedEnhancedMetafile(wmf.data); }, "Metafile is not valid"},
        // Its window of 68 x 110 taken as hundredths of a millimetre.
        {"Windows metafile without a stated size", [&] { return kWmf(unsized); }, "", 3, 4},
        {"Windows metafile without a window", [&] { return kWmf(windowless); }, "", 96, 48},
        // As good as no stated size: the window's units are taken as hundredths of a millimetre.
        {"Windows metafile whose stated width is negative",
         [&] { return Codecs::ReadEmbeddedWindowsMetafile(wmf.data, -1422, 2304); }, "", 3, 4},
    };
    for (const DamageCase& row : rows) {
        const Result<EmbeddedPicture> read = row.read();
        if (!row.failure.empty()) {
            ASSERT_FALSE(read.Ok()) << row.what;
            // rfind with position 0 only looks for a match at the very start, so this checks that
            // the message starts with failure; "JPEG error #" accepts any number after it.
            EXPECT_EQ(read.Message().rfind(row.failure, 0), 0u)
                << row.what << ": " << read.Message();
            continue;
        }
        ASSERT_TRUE(read.Ok()) << row.what << ": " << read.Message();
        EXPECT_EQ(read.Value().width, row.width) << row.what;
        EXPECT_EQ(read.Value().height, row.height) << row.what;
        // Pixels are checked only when the result holds them; other content is judged by its size
        // alone.
        if (const Codecs::RgbaImage* image = Pixels(read.Value())) {
            EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(row.width) * row.height)
                << row.what;
        }
    }
}

}  // namespace
