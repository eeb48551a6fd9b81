#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "DataFile.h"
#include "Fnv1a.h"
#include "pictures/codecs/JpegFile.h"

// Real-world files from other projects' test suites and a few made here
// (tests/data/jpeg/SOURCES.md).
namespace {

using Codecs::DecodeJpeg;
using Codecs::JpegDecoded;
using Codecs::JpegInfo;
using Codecs::ReadJpegHeader;
using Codecs::RgbaImage;

std::string Message(int number) {
    return "JPEG error #" + std::to_string(number);
}

// 64-bit FNV-1a over the red, green and blue bytes of the pixels, as
// tests/data/jpeg/make-reference-hashes.py computes it from djpeg's output.
std::uint64_t RgbHash(const RgbaImage& image) {
    Testing::Fnv1a hash;
    for (const std::uint32_t pixel : image.pixels) {
        for (const int shift : {16, 8, 0}) {
            hash.Add(static_cast<std::uint8_t>(pixel >> shift));
        }
    }
    return hash.Value();
}

bool AllOpaque(const RgbaImage& image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(),
                       [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
}

std::size_t DistinctColours(const RgbaImage& image) {
    return std::set<std::uint32_t>(image.pixels.begin(), image.pixels.end()).size();
}

// The mean difference of the colour channels of two images of the same size.
double MeanDifference(const RgbaImage& a, const RgbaImage& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (const int shift : {16, 8, 0}) {
            sum += std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                            static_cast<int>((b.pixels[i] >> shift) & 0xFF));
        }
    }
    return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

// Built byte by byte: GCC 12 at -O3 gives a false -Warray-bounds for a short list of bytes with
// more inserted after it.
std::vector<std::uint8_t> Segment(std::uint8_t marker, const std::vector<std::uint8_t>& payload) {
    const std::size_t length = payload.size() + 2;
    std::vector<std::uint8_t> segment;
    segment.reserve(length + 2);
    segment.push_back(0xFF);
    segment.push_back(marker);
    segment.push_back(static_cast<std::uint8_t>(length >> 8));
    segment.push_back(static_cast<std::uint8_t>(length));
    for (const std::uint8_t byte : payload) {
        segment.push_back(byte);
    }
    return segment;
}

// A grey progressive picture that repeats an empty DC scan, as make-scan-fixtures.py writes it,
// with a comment of commentBytes bytes so that the file has the bytes its blocks need.
std::vector<std::uint8_t> ManyScans(int width, int height, int scans, std::size_t commentBytes) {
    std::vector<std::uint8_t> file = {0xFF, 0xD8};
    const auto append = [&file](const std::vector<std::uint8_t>& bytes) {
        file.insert(file.end(), bytes.begin(), bytes.end());
    };
    append(Segment(0xFE, std::vector<std::uint8_t>(commentBytes, 'x')));
    std::vector<std::uint8_t> quantization(65, 1);
    quantization[0] = 0;
    append(Segment(0xDB, quantization));
    append(Segment(0xC2, {8, static_cast<std::uint8_t>(height >> 8),
                          static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                          static_cast<std::uint8_t>(width), 1, 1, 0x11, 0}));
    std::vector<std::uint8_t> huffman(18, 0);
    huffman[1] = 1;
    append(Segment(0xC4, huffman));
    for (int scan = 0; scan < scans; ++scan) {
        append(Segment(0xDA, {1, 1, 0, 0, 0, 0}));
        file.push_back(0);
    }
    file.push_back(0xFF);
    file.push_back(0xD9);
    return file;
}

struct FileRow {
    const char* file;
    JpegInfo header;
    // The numbers of "JPEG error #%d" from reading the header and from decoding; 0 for none.
    int headerError;
    int decodeError;
};

const std::vector<FileRow> kFiles = {
    {"16bit-qtables.jpg", {1, 1, false, false, 3}, 0, 0},
    {"app13.jpg", {4, 4, false, false, 3}, 0, 0},
    // A quantization table is never defined.
    {"bug775218.jpg", {400, 385, false, true, 3}, 0, 51},
    {"dc-predictor-overflow.jpg", {144, 144, true, false, 1}, 0, 0},
    // A Huffman table that overflows.
    {"derive-huffman-codes-overflow.jpg", {}, 7, 7},
    {"dpi.jpeg", {48, 48, false, false, 3}, 0, 0},
    // 0 bytes.
    {"empty.jpg", {}, 41, 41},
    {"extraneous-data.jpg", {16, 16, false, false, 3}, 0, 0},
    // Nine components: no conversion to RGB exists.
    {"fail_CVE-2017-2862.jpg", {47, 1, false, true, 9}, 0, 26},
    {"grayscale_16x24_sampling2x2.jpg", {16, 24, true, false, 1}, 0, 0},
    {"grayscale_square.jpg", {10, 10, true, false, 1}, 0, 0},
    {"hopper.jpg", {128, 128, false, false, 3}, 0, 0},
    {"hopper_16bit_qtables.jpg", {128, 128, false, false, 3}, 0, 0},
    {"hopper_gray.jpg", {128, 128, true, false, 1}, 0, 0},
    {"icc-after-SOF.jpg", {10, 10, true, false, 1}, 0, 0},
    // Width 0.
    {"invalid-dimensions.jpg", {}, 31, 31},
    {"invalid-exif.jpg", {200, 200, false, false, 3}, 0, 0},
    // Lossless (SOF3).
    {"invalid-prediction-shift.jpg", {}, 59, 59},
    // 64250 x 64250: beyond the limits, though the decoder would take it.
    {"issue205.jpg", {}, 40, 40},
    {"jfif_unit_cm.jpg", {1, 1, true, false, 1}, 0, 0},
    {"jpeg_ff00_header.jpg", {300, 225, false, false, 3}, 0, 0},
    {"jpg-cmyk-1.jpg", {32, 32, false, false, 4}, 0, 0},
    {"jpg-cmyk-2.jpg", {256, 256, false, false, 4}, 0, 0},
    {"jpg-gray.jpg", {32, 32, true, false, 1}, 0, 0},
    {"jpg-progressive.jpg", {32, 32, false, true, 3}, 0, 0},
    {"jpg-size-15x15.jpg", {15, 15, false, false, 3}, 0, 0},
    {"jpg-size-16x16.jpg", {16, 16, false, false, 3}, 0, 0},
    {"jpg-size-17x17.jpg", {17, 17, false, false, 3}, 0, 0},
    {"jpg-size-1x1.jpg", {1, 1, false, false, 3}, 0, 0},
    {"jpg-size-2x2.jpg", {2, 2, false, false, 3}, 0, 0},
    {"jpg-size-33x33.jpg", {33, 33, false, false, 3}, 0, 0},
    {"jpg-size-7x7.jpg", {7, 7, false, false, 3}, 0, 0},
    {"jpg-size-8x8.jpg", {8, 8, false, false, 3}, 0, 0},
    {"jpg-size-9x9.jpg", {9, 9, false, false, 3}, 0, 0},
    {"jpg-srgb-icc.jpg", {1, 1, true, false, 1}, 0, 0},
    // 399 bytes, found by fuzzing, that declare 9760 x 5376 CMYK: far more blocks than the file
    // has bits.
    {"large-cmyk-in-399-bytes.jpg", {}, 40, 40},
    // Junk before a marker.
    {"junk_jpeg_header.jpg", {1024, 768, false, false, 3}, 0, 0},
    // 65535 x 65535: beyond even the decoder's limit.
    {"max_size.jpg", {}, 40, 40},
    // 4 bytes: no frame.
    {"missing-frame-image-1410.jpg", {}, 50, 50},
    // No frame header.
    {"missing-sof.jpg", {}, 50, 50},
    // Ends after its frame header.
    {"missing-sos.jpg", {}, 58, 58},
    // No Huffman tables: the standard ones are used.
    {"mjpeg.jpg", {960, 720, false, false, 3}, 0, 0},
    // 12-bit samples.
    {"monkey12.jpg", {}, 14, 14},
    {"multiple-0xff-before-eoi.jpg", {640, 480, false, false, 3}, 0, 0},
    {"no-dpi-in-exif.jpg", {200, 200, false, false, 3}, 0, 0},
    {"non-interleaved-mcu.jpg", {64, 16, false, true, 3}, 0, 0},
    // Height 0.
    {"null_height.jpg", {}, 31, 31},
    // One bit for each block, the least Huffman coding allows: as many pixels for its bytes as a
    // whole file can have.
    {"one-bit-a-block.jpg", {1536, 1536, true, true, 1}, 0, 0},
    // Larger than the limits.
    // A thin picture within the limits (3 x 62728 colour pixels, as Pillow reads it) whose second
    // scan names a component it does not have (djpeg: "Invalid component ID 93 in SOS").
    {"oss-fuzz-36829.jpeg", {3, 62728, false, true, 3}, 0, 4},
    // Its last scans are missing.
    {"partial_progressive.jpg", {4, 4, false, true, 3}, 0, 0},
    {"pil_sample_cmyk.jpg", {100, 100, false, false, 4}, 0, 0},
    {"pil_sample_rgb.jpg", {100, 100, false, false, 3}, 0, 0},
    // CMYK, and ends early.
    {"premature-end.jpg", {256, 256, false, false, 4}, 0, 0},
    // Without AC scans.
    {"progressive-missing-ac.jpg", {8, 8, true, true, 1}, 0, 0},
    // Without DC scans.
    {"progressive-missing-dc.jpg", {8, 8, true, true, 1}, 0, 0},
    {"progressive3.jpg", {650, 470, false, true, 3}, 0, 0},
    {"progressive_test.jpg", {32, 23, false, true, 3}, 0, 0},
    // A quantization table is never defined.
    {"randmod_bug775697.jpg", {400, 385, false, true, 3}, 0, 51},
    {"randmod_valid.1.jpeg", {400, 400, false, false, 3}, 0, 0},
    {"restarts.jpg", {33, 33, false, false, 3}, 0, 0},
    {"rgb.jpg", {500, 333, false, false, 3}, 0, 0},
    {"sample.jpg", {23, 42, false, true, 3}, 0, 0},
    // The most scans a file may have...
    {"scans-1000.jpg", {8, 8, true, true, 1}, 0, 0},
    // ... and one more.
    {"scans-1001.jpg", {8, 8, true, true, 1}, 0, 40},
    {"subtract-with-overflow.jpg", {546, 340, false, true, 3}, 0, 0},
    // Arithmetic coding.
    {"testimgari.jpg", {227, 149, false, false, 3}, 0, 0},
    {"testimgcrop.jpg", {124, 92, false, false, 3}, 0, 0},
    {"testimgfst.jpg", {227, 149, false, false, 3}, 0, 0},
    {"testimggray.jpg", {227, 149, true, false, 1}, 0, 0},
    {"testimgint.jpg", {227, 149, false, false, 3}, 0, 0},
    {"testimgp.jpg", {227, 149, false, true, 3}, 0, 0},
    {"testorig.jpg", {227, 149, false, false, 3}, 0, 0},
    // 12-bit samples.
    {"testorig12.jpg", {}, 14, 14},
    {"truncated_app14.jpg", {100, 100, false, false, 3}, 0, 0},
    // Ends early.
    {"truncated_jpeg.jpg", {100, 100, false, true, 3}, 0, 0},
    // YCCK.
    {"wide-16385x10.jpg", {16385, 10, false, false, 3}, 0, 0},
    {"ycck.jpg", {500, 333, false, false, 4}, 0, 0},
};

TEST(JpegFile, EveryFileReadsAndDecodesAsExpected) {
    for (const FileRow& row : kFiles) {
        const std::vector<std::uint8_t> bytes = Testing::ReadDataFile("jpeg", row.file);
        const auto header = ReadJpegHeader(bytes);
        if (row.headerError != 0) {
            ASSERT_FALSE(header.Ok()) << row.file;
            EXPECT_EQ(header.Message(), Message(row.headerError)) << row.file;
        } else {
            ASSERT_TRUE(header.Ok()) << row.file << ": " << header.Message();
            const JpegInfo& info = header.Value();
            EXPECT_EQ(info.width, row.header.width) << row.file;
            EXPECT_EQ(info.height, row.header.height) << row.file;
            EXPECT_EQ(info.grayscale, row.header.grayscale) << row.file;
            EXPECT_EQ(info.progressive, row.header.progressive) << row.file;
            EXPECT_EQ(info.components, row.header.components) << row.file;
        }
        for (const bool quantize : {false, true}) {
            const JpegDecoded decoded = DecodeJpeg(bytes, {quantize});
            const std::string what = std::string(row.file) + (quantize ? " quantized" : "");
            if (row.decodeError != 0) {
                ASSERT_TRUE(decoded.error.has_value()) << what;
                EXPECT_EQ(decoded.error->message, Message(row.decodeError)) << what;
            } else {
                EXPECT_FALSE(decoded.error.has_value()) << what << ": " << decoded.error->message;
            }
            // A picture whose header was read has its size, even when decoding failed later.
            EXPECT_EQ(decoded.image.width, row.header.width) << what;
            EXPECT_EQ(decoded.image.height, row.header.height) << what;
            EXPECT_EQ(decoded.image.pixels.size(),
                      static_cast<std::size_t>(row.header.width) * row.header.height)
                << what;
            EXPECT_TRUE(AllOpaque(decoded.image)) << what;
        }
    }
}

struct HashRow {
    std::string file;
    bool quantize;
    int width;
    int height;
    std::uint64_t rgbHash;
};

// djpeg's pixels, which tests/data/jpeg/make-reference-hashes.py writes to reference-hashes.txt
// beside the files.
std::vector<HashRow> ReadDjpegPixels() {
    std::vector<HashRow> rows;
    for (const Testing::TableRow& row :
         Testing::ReadTable(Testing::DataFolder("jpeg") / "reference-hashes.txt")) {
        rows.push_back({row.at(0), row.at(1) == "true", std::stoi(row.at(2)), std::stoi(row.at(3)),
                        Testing::HexField(row.at(4))});
    }
    return rows;
}

TEST(JpegFile, PixelsMatchTheReferenceDecoder) {
    const std::vector<HashRow> rows = ReadDjpegPixels();
    ASSERT_FALSE(rows.empty());
    for (const HashRow& row : rows) {
        const JpegDecoded decoded =
            DecodeJpeg(Testing::ReadDataFile("jpeg", row.file), {row.quantize});
        ASSERT_FALSE(decoded.error.has_value()) << row.file;
        EXPECT_EQ(decoded.image.width, row.width) << row.file;
        EXPECT_EQ(decoded.image.height, row.height) << row.file;
        EXPECT_EQ(RgbHash(decoded.image), row.rgbHash) << row.file << " quantize " << row.quantize;
    }
}

struct NoPictureRow {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int error;
};

TEST(JpegFile, FilesThatAreNoJpegFailWithTheirNumbers) {
    const std::vector<NoPictureRow> rows = {
        {"empty file", {}, 41},
        {"start of a bitmap file", {'B', 'M', 0x36, 0x03, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}, 52},
        {"half a start-of-image marker", {0xFF}, 52},
        {"start-of-image marker only", {0xFF, 0xD8}, 50},
    };
    for (const NoPictureRow& row : rows) {
        const auto header = ReadJpegHeader(row.bytes);
        ASSERT_FALSE(header.Ok()) << row.what;
        EXPECT_EQ(header.Message(), Message(row.error)) << row.what;
        for (const bool quantize : {false, true}) {
            const JpegDecoded decoded = DecodeJpeg(row.bytes, {quantize});
            ASSERT_TRUE(decoded.error.has_value()) << row.what;
            EXPECT_EQ(decoded.error->message, Message(row.error)) << row.what;
            EXPECT_TRUE(decoded.image.pixels.empty()) << row.what;
        }
    }
}

struct CutRow {
    const char* file;
    // How much of the file is kept, and how many rows from the top must show as in the whole
    // file, both in per cent.
    int keptPercent;
    int sameRowsPercent;
};

TEST(JpegFile, PictureCutShortShowsWhatItHoldsWithoutError) {
    const std::vector<CutRow> rows = {
        {"testorig.jpg", 60, 30},
        {"testorig.jpg", 95, 80},
        {"hopper.jpg", 50, 25},
        // The first scans of a progressive picture cover it all, coarsely.
        {"testimgp.jpg", 50, 0},
    };
    for (const CutRow& row : rows) {
        const std::vector<std::uint8_t> whole = Testing::ReadDataFile("jpeg", row.file);
        const std::vector<std::uint8_t> cut(
            whole.begin(),
            whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * row.keptPercent / 100));
        const std::string what =
            std::string(row.file) + " cut to " + std::to_string(row.keptPercent) + "%";
        const JpegDecoded expected = DecodeJpeg(whole, {false});
        const JpegDecoded decoded = DecodeJpeg(cut, {false});
        EXPECT_FALSE(decoded.error.has_value()) << what;
        ASSERT_EQ(decoded.image.width, expected.image.width) << what;
        ASSERT_EQ(decoded.image.height, expected.image.height) << what;
        const std::size_t same = static_cast<std::size_t>(expected.image.width) *
                                 (expected.image.height * row.sameRowsPercent / 100);
        EXPECT_TRUE(std::equal(expected.image.pixels.begin(), expected.image.pixels.begin() + same,
                               decoded.image.pixels.begin()))
            << what;
        EXPECT_NE(decoded.image.pixels, expected.image.pixels) << what;
    }
}

TEST(JpegFile, FatalErrorAfterThePictureKeepsThePicture) {
    // A second scan where a single-scan file should end is fatal, but only once every row is
    // decoded.
    std::vector<std::uint8_t> bytes = Testing::ReadDataFile("jpeg", "testorig.jpg");
    ASSERT_GE(bytes.size(), 2u);
    // In place of its end-of-image marker.
    bytes.erase(bytes.end() - 2, bytes.end());
    const std::vector<std::uint8_t> secondScan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01,
                                                  0x00, 0x00, 0x3F, 0x00, 0xFF, 0xD9};
    bytes.insert(bytes.end(), secondScan.begin(), secondScan.end());
    const JpegDecoded decoded = DecodeJpeg(bytes, {false});
    ASSERT_TRUE(decoded.error.has_value());
    EXPECT_EQ(decoded.error->message, Message(34));
    const std::vector<HashRow> reference = ReadDjpegPixels();
    const auto whole = std::find_if(reference.begin(), reference.end(), [](const HashRow& row) {
        return row.file == "testorig.jpg" && !row.quantize;
    });
    ASSERT_NE(whole, reference.end());
    EXPECT_EQ(RgbHash(decoded.image), whole->rgbHash);
}

struct WorkRow {
    const char* what;
    std::vector<std::uint8_t> bytes;
    // The most scans the decoder may begin and rows it may produce before it stops with #40.
    int scans;
    int rows;
};

TEST(JpegFile, WorkStaysWithinWhatTheFileHolds) {
    const std::vector<WorkRow> rows = {
        // Refused with its header, before any scan is read.
        {"large-cmyk-in-399-bytes.jpg",
         Testing::ReadDataFile("jpeg", "large-cmyk-in-399-bytes.jpg"), 1, 0},
        // Stopped at the first scan too many.
        {"scans-1001.jpg", Testing::ReadDataFile("jpeg", "scans-1001.jpg"), 1001, 0},
        // A file that has the bytes its 262,144 blocks need, with 80 empty scans: each walks 16
        // megapixels, and the scans together may walk 16 pictures of the largest size, 64 of these.
        {"80 scans of 4096 x 4096", ManyScans(4096, 4096, 80, 32 * 1024), 65, 0},
    };
    for (const WorkRow& row : rows) {
        const JpegDecoded decoded = DecodeJpeg(row.bytes, {false});
        ASSERT_TRUE(decoded.error.has_value()) << row.what;
        EXPECT_EQ(decoded.error->message, Message(40)) << row.what;
        EXPECT_LE(decoded.work.scans, row.scans) << row.what;
        EXPECT_LE(decoded.work.rows, row.rows) << row.what;
    }
}

struct FourColourRow {
    const char* file;
    // The same picture encoded in RGB.
    const char* rgbFile;
};

TEST(JpegFile, FourColourPicturesShowTheirColours) {
    const std::vector<FourColourRow> rows = {
        // Adobe CMYK, stored inverted.
        {"pil_sample_cmyk.jpg", "pil_sample_rgb.jpg"},
        {"ycck.jpg", "rgb.jpg"},
    };
    for (const FourColourRow& row : rows) {
        const JpegDecoded expected =
            DecodeJpeg(Testing::ReadDataFile("jpeg", row.rgbFile), {false});
        const JpegDecoded decoded = DecodeJpeg(Testing::ReadDataFile("jpeg", row.file), {false});
        ASSERT_FALSE(decoded.error.has_value()) << row.file;
        ASSERT_EQ(decoded.image.pixels.size(), expected.image.pixels.size()) << row.file;
        // Encoding losses and a colour conversion without a profile differ by a few levels; a
        // wrong inversion or channel order by a hundred.
        EXPECT_LT(MeanDifference(decoded.image, expected.image), 8.0) << row.file;
    }
}

struct PaletteRow {
    const char* file;
    bool quantize;
    // Whether the picture has more colours than a palette holds, so that the limit shows.
    bool manyColours;
};

TEST(JpegFile, QuantizedPicturesHaveAtMost236Colours) {
    const std::vector<PaletteRow> rows = {
        {"rgb.jpg", false, true},
        {"rgb.jpg", true, false},
        // Four-colour pictures are quantized in their own colours before conversion.
        {"ycck.jpg", true, false},
        {"hopper_gray.jpg", false, false},
    };
    for (const PaletteRow& row : rows) {
        const JpegDecoded decoded =
            DecodeJpeg(Testing::ReadDataFile("jpeg", row.file), {row.quantize});
        ASSERT_FALSE(decoded.error.has_value()) << row.file;
        EXPECT_EQ(DistinctColours(decoded.image) > 236, row.manyColours)
            << row.file << " quantize " << row.quantize;
    }
}

}  // namespace

// libjpeg's own words, as djpeg prints them for the same files, for the damage the decoder steps
// over and for the error that ends a decoding, whose number alone is what the program shows.
TEST(JpegFile, DamageAndErrorsComeWithTheDecodersWords) {
    struct Row {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string warning;
        std::string error;
    };
    std::vector<std::uint8_t> cut = Testing::ReadDataFile("jpeg", "testorig.jpg");
    cut.resize(cut.size() * 60 / 100);
    const std::vector<Row> rows = {
        {"a sound picture", Testing::ReadDataFile("jpeg", "testorig.jpg"), "", ""},
        {"a picture cut short", cut, "Premature end of JPEG file", ""},
        {"bytes before a marker", Testing::ReadDataFile("jpeg", "extraneous-data.jpg"),
         "Corrupt JPEG data: 3 extraneous bytes before marker 0xd9", ""},
        {"an empty file", {}, "", "Empty input file"},
        {"a bitmap", {'B', 'M', 'x', 'x'}, "", "Not a JPEG file: starts with 0x42 0x4d"},
    };
    for (const Row& row : rows) {
        const JpegDecoded decoded = DecodeJpeg(row.bytes, {false});
        EXPECT_EQ(decoded.warning, row.warning) << row.what;
        EXPECT_EQ(decoded.error ? decoded.error->detail : "", row.error) << row.what;
    }
}

// The limits are the program's own, worded as libjpeg words its own limit on a side.
TEST(JpegFile, APictureBeyondTheLimitsIsWordedAsTooLarge) {
    const auto header =
        ReadJpegHeader(Testing::ReadDataFile("jpeg", "large-cmyk-in-399-bytes.jpg"));
    ASSERT_FALSE(header.Ok());
    EXPECT_EQ(header.Message(), Message(40));
    EXPECT_EQ(header.Detail(), "Maximum supported image dimension is 65500 pixels");
}
