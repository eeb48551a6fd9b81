#include "pictures/codecs/PngHeader.h"

#include <algorithm>
#include <array>

namespace Codecs {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kHeaderChunkSize = 13;
constexpr std::array<std::uint8_t, 4> kHeaderChunkType = {'I', 'H', 'D', 'R'};

// Samples per pixel of each PNG colour type; 0 for the numbers that name no colour type.
int SamplesPerPixel(std::uint8_t colorType) {
    switch (colorType) {
        case 0:  // grey
        case 3:  // palette index
            return 1;
        case 4:  // grey and alpha
            return 2;
        case 2:  // red, green, blue
            return 3;
        case 6:  // red, green, blue, alpha
            return 4;
        default:
            return 0;
    }
}

}  // namespace

bool StartsWithPngSignature(Bytes bytes) {
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

std::optional<PngHeader> ReadPngHeader(Bytes bytes) {
    if (!StartsWithPngSignature(bytes)) {
        return std::nullopt;
    }
    ByteReader reader(bytes.subspan(kSignature.size()));
    const std::uint32_t chunkSize = reader.U32BigEndian();
    const Bytes chunkType = reader.Take(kHeaderChunkType.size());
    PngHeader header;
    header.width = reader.U32BigEndian();
    header.height = reader.U32BigEndian();
    const std::uint8_t bitDepth = reader.U8();
    header.bitCount = bitDepth * SamplesPerPixel(reader.U8());
    if (reader.Failed() || chunkSize != kHeaderChunkSize || header.bitCount == 0 ||
        !std::equal(kHeaderChunkType.begin(), kHeaderChunkType.end(), chunkType.begin())) {
        return std::nullopt;
    }
    return header;
}

}  // namespace Codecs
