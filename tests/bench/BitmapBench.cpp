// Decoding a large true-colour bitmap must cost little more than reading its file: the reader's
// row loop is the whole of a screenshot's load time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "DataFile.h"
#include "RatioReporter.h"
#include "ScratchDirectory.h"
#include "pictures/codecs/BitmapFile.h"
#include "pictures/codecs/PixelMemory.h"

namespace {

constexpr std::int32_t kWidth = 4000;
constexpr std::int32_t kHeight = 3000;
constexpr double kLargestDecodeRatio = 3.0;

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int byte = 0; byte < bytes; ++byte) {
        out.push_back(static_cast<char>(value >> (8 * byte)));
    }
}

// A 24-bit bottom-up bitmap with a BITMAPINFOHEADER and a gradient, so that no row is alike.
std::string MakeBitmap() {
    const std::uint32_t rowBytes = (kWidth * 3 + 3) / 4 * 4;
    std::string out = "BM";
    PutLittleEndian(out, 14 + 40 + rowBytes * kHeight, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 14 + 40, 4);
    for (const std::uint32_t field : {40u, std::uint32_t{kWidth}, std::uint32_t{kHeight}}) {
        PutLittleEndian(out, field, 4);
    }
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    for (int field = 0; field < 6; ++field) {
        PutLittleEndian(out, 0, 4);
    }
    out.reserve(out.size() + std::size_t{rowBytes} * kHeight);
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
            out.push_back(static_cast<char>(x));
            out.push_back(static_cast<char>(y));
            out.push_back(static_cast<char>(x + y));
        }
        out.append(rowBytes - kWidth * 3, '\0');
    }
    return out;
}

struct BenchFile {
    Testing::ScratchDirectory folder;
    std::string path = folder.Write("large.bmp", MakeBitmap()).string();
};

const std::string& FilePath() {
    static BenchFile file;
    return file.path;
}

// The baseline: the bytes of the file in a new buffer, as every load starts. Both benchmarks
// allocate their memory afresh each time, as the program does for every picture it loads, and in
// the same way: the buffer is obtained and cleared as the reader's pixels are.
void BM_ReadFile(benchmark::State& state) {
    for (auto _ : state) {
        std::FILE* file = std::fopen(FilePath().c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        const auto size = static_cast<std::size_t>(std::ftell(file));
        std::vector<std::uint8_t> bytes;
        Codecs::ReservePixels(bytes, size);
        bytes.resize(size);
        std::fseek(file, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->Apply(RatioReporter::KeepBestOfFive);

void BM_DecodeBitmap(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = Testing::ReadBytes(FilePath());
    for (auto _ : state) {
        const Codecs::Result<Codecs::RgbaImage> image = Codecs::ReadBitmapFile(bytes);
        if (!image.Ok()) {
            state.SkipWithError(image.Message().c_str());
            break;
        }
        benchmark::DoNotOptimize(image.Value().pixels.data());
    }
}
BENCHMARK(BM_DecodeBitmap)->Unit(benchmark::kMillisecond)->Apply(RatioReporter::KeepBestOfFive);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.RunAll(argc, argv)) {
        return 1;
    }
    return reporter.PrintRatio("decode / plain read of a 4000 x 3000 24-bit bitmap",
                               "BM_DecodeBitmap", "BM_ReadFile", kLargestDecodeRatio)
               ? 0
               : 1;
}
