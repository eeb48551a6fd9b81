// Decoding a large photograph through the program's JPEG reader must cost little more than
// libjpeg decoding the same file straight into a buffer of the reader's pixel layout (four bytes
// a pixel) with djpeg's settings (accurate integer transform, fancy upsampling), measured on the
// same file in the same run. Each side allocates its output afresh every time, through the
// reader's own allocation, so that both pay the same for touching new memory: where page faults
// are dear (virtual machines) that is a large part of the cost. libjpeg writing three-byte RGB,
// less memory than the reader's pixels take, is shown beside it for comparison.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"

// clang-format off: jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
// clang-format on

#include "pictures/codecs/JpegFile.h"
#include "pictures/codecs/PixelMemory.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kQuality = 90;
constexpr double kLargestRatio = 1.15;

// Smooth gradients with detail and noise on top, so that the file has about a photograph's
// entropy rather than compressing to almost nothing.
std::vector<JSAMPLE> MakeRgbPicture() {
    std::vector<JSAMPLE> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525 + 1013904223;
            const int grain = static_cast<int>(noise >> 28);
            const int detail = ((x / 7 + y / 5) % 9) * 6;
            JSAMPLE* pixel = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            pixel[0] = static_cast<JSAMPLE>((x * 200 / kWidth + detail + grain) & 0xFF);
            pixel[1] = static_cast<JSAMPLE>((y * 200 / kHeight + grain * 2) & 0xFF);
            pixel[2] = static_cast<JSAMPLE>(((x + y) * 100 / (kWidth + kHeight) + detail) & 0xFF);
        }
    }
    return rgb;
}

std::vector<std::uint8_t> MakeJpegFile() {
    std::vector<JSAMPLE> rgb = MakeRgbPicture();
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(info.next_scanline) * kWidth * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

const std::vector<std::uint8_t>& JpegFile() {
    static const std::vector<std::uint8_t> file = MakeJpegFile();
    return file;
}

void BM_DecodeJpeg(benchmark::State& state) {
    const std::vector<std::uint8_t>& file = JpegFile();
    for (auto _ : state) {
        Codecs::JpegDecoded decoded = Codecs::DecodeJpeg(file, {false});
        if (decoded.error) {
            state.SkipWithError(decoded.error->message.c_str());
            return;
        }
        benchmark::DoNotOptimize(decoded.image.pixels.data());
    }
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->Apply(RatioReporter::KeepBestOfFive);

// libjpeg with its own memory source and error handling, rows straight into a new buffer of
// Value, which is obtained and cleared as the reader's pixels are.
template <typename Value>
void DecodeIntoBuffer(benchmark::State& state, J_COLOR_SPACE colourSpace) {
    const std::vector<std::uint8_t>& file = JpegFile();
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), file.size());
        jpeg_read_header(&info, TRUE);
        info.out_color_space = colourSpace;
        jpeg_start_decompress(&info);
        const std::size_t stride = std::size_t{info.output_width} * info.output_components;
        const std::size_t count = stride * info.output_height / sizeof(Value);
        std::vector<Value> buffer;
        Codecs::ReservePixels(buffer, count);
        buffer.resize(count);
        auto* const samples = reinterpret_cast<JSAMPLE*>(buffer.data());
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = samples + info.output_scanline * stride;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(buffer.data());
    }
}

void BM_LibjpegIntoRgbBuffer(benchmark::State& state) {
    DecodeIntoBuffer<JSAMPLE>(state, JCS_RGB);
}
BENCHMARK(BM_LibjpegIntoRgbBuffer)
    ->Unit(benchmark::kMillisecond)
    ->Apply(RatioReporter::KeepBestOfFive);

// The layout the reader writes on little-endian machines: the 0xAARRGGBB words of RgbaImage.
void BM_LibjpegIntoPixelBuffer(benchmark::State& state) {
    DecodeIntoBuffer<std::uint32_t>(state, JCS_EXT_BGRA);
}
BENCHMARK(BM_LibjpegIntoPixelBuffer)
    ->Unit(benchmark::kMillisecond)
    ->Apply(RatioReporter::KeepBestOfFive);

}  // namespace

int main(int argc, char** argv) {
    std::printf("%d x %d JPEG, quality %d, %zu bytes\n", kWidth, kHeight, kQuality,
                JpegFile().size());
    RatioReporter reporter;
    if (!reporter.RunAll(argc, argv)) {
        return 1;
    }
    const bool fast =
        reporter.PrintRatio("DecodeJpeg / libjpeg into a buffer of the same pixels",
                            "BM_DecodeJpeg", "BM_LibjpegIntoPixelBuffer", kLargestRatio);
    reporter.PrintRatio("DecodeJpeg / libjpeg into an RGB buffer", "BM_DecodeJpeg",
                        "BM_LibjpegIntoRgbBuffer");
    return fast ? 0 : 1;
}
