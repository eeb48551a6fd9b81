#include "pictures/codecs/DibPixels.h"

#include "pictures/codecs/RgbaImage.h"

namespace Codecs {
namespace {

std::uint32_t Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

// Pixels of 1, 4 or 8 bits are colour-table indexes packed from the most significant bit.
void UnpackIndexed(Bytes row, unsigned bitCount, std::span<const std::uint32_t> colors,
                   std::span<std::uint32_t> out) {
    const unsigned mask = (1u << bitCount) - 1;
    for (std::size_t x = 0; x < out.size(); ++x) {
        const std::size_t bit = x * bitCount;
        const unsigned shift = 8 - bitCount - bit % 8;
        const unsigned index = (row[bit / 8] >> shift) & mask;
        out[x] = index < colors.size() ? colors[index] : kOpaqueBlack;
    }
}

// The caller has checked that the row holds every pixel of out, so the loops index without
// further checks; they are the whole cost of decoding a large true-colour picture.
void UnpackDirect(Bytes row, unsigned bytesPerPixel, std::span<std::uint32_t> out) {
    const std::uint8_t* pixel = row.data();
    std::uint32_t* target = out.data();
    std::uint32_t* const end = target + out.size();
    if (bytesPerPixel == 3) {
        for (; target != end; ++target, pixel += 3) {
            *target = kOpaqueBlack | Rgb(pixel[2], pixel[1], pixel[0]);
        }
        return;
    }
    for (; target != end; ++target, pixel += 4) {
        *target = std::uint32_t{pixel[3]} << 24 | Rgb(pixel[2], pixel[1], pixel[0]);
    }
}

}  // namespace

std::uint64_t DibRowBytes(std::uint64_t width, unsigned bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

std::vector<std::uint32_t> ReadColorTable(Bytes table, unsigned entryBytes) {
    std::vector<std::uint32_t> colors;
    colors.reserve(table.size() / entryBytes);
    for (std::size_t i = 0; i + entryBytes <= table.size(); i += entryBytes) {
        colors.push_back(kOpaqueBlack | Rgb(table[i + 2], table[i + 1], table[i]));
    }
    return colors;
}

bool UnpackDibRow(Bytes row, unsigned bitCount, std::span<const std::uint32_t> colors,
                  std::span<std::uint32_t> out) {
    if (row.size() < (out.size() * bitCount + 7) / 8) {
        return false;
    }
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
            UnpackIndexed(row, bitCount, colors, out);
            return true;
        case 24:
        case 32:
            UnpackDirect(row, bitCount / 8, out);
            return true;
        default:
            return false;
    }
}

}  // namespace Codecs
