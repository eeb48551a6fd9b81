/*
 * Turns three channel masks into per-channel lookup tables and uses them to unpack 16- and 32-bit
 * pixels to 0xFFRRGGBB. FromMasks builds each channel through MakeChannel, which finds where the
 * mask's run starts, how many low bits to drop when the run is wider than 8, and fills the
 * channel's level table with Widen. Defaults supplies the masks for pixels stored without any.
 * UnpackRow then only shifts, masks and looks up, so the tables are built once and reused for
 * every row.
 */
#include "pictures/codecs/DibBitFields.h"

#include <bit>

#include "pictures/codecs/RgbaImage.h"

namespace Codecs {
namespace {

constexpr unsigned kLevelBits = 8;

// Repeats the bits of a value narrower than 8 bits until they fill 8, as 5-bit 10110 becomes
// 10110101: zero stays 0, the largest value becomes 255 and the steps stay even.
std::uint8_t Widen(std::uint32_t value, unsigned bits) {
    std::uint32_t level = 0;
    // The first copy sits at the top of the byte and each next copy lies bits lower; the loop ends
    // once a copy would fall wholly below bit 0. With 8 bits the single copy at shift 0 is the
    // value itself.
    for (int shift = static_cast<int>(kLevelBits - bits); shift > -static_cast<int>(bits);
         shift -= static_cast<int>(bits)) {
        level |= shift >= 0 ? value << shift : value >> -shift;
    }
    return static_cast<std::uint8_t>(level);
}

}  // namespace

std::optional<DibBitFields> DibBitFields::FromMasks(std::uint32_t red, std::uint32_t green,
                                                    std::uint32_t blue) {
    const std::optional<Channel> redChannel = MakeChannel(red);
    const std::optional<Channel> greenChannel = MakeChannel(green);
    const std::optional<Channel> blueChannel = MakeChannel(blue);
    // One mask that is not a single run rejects the whole layout.
    if (!redChannel || !greenChannel || !blueChannel) {
        return std::nullopt;
    }
    DibBitFields fields;
    fields.red_ = *redChannel;
    fields.green_ = *greenChannel;
    fields.blue_ = *blueChannel;
    return fields;
}

DibBitFields DibBitFields::Defaults(unsigned bitCount) {
    // Any bitCount other than 16 gets the 8-8-8 layout; each of these masks is one run, so
    // FromMasks cannot give nothing here.
    if (bitCount == 16) {
        return *FromMasks(0x7C00, 0x03E0, 0x001F);
    }
    return *FromMasks(0xFF0000, 0x00FF00, 0x0000FF);
}

std::optional<DibBitFields::Channel> DibBitFields::MakeChannel(std::uint32_t mask) {
    Channel channel;
    // A zero mask keeps mask, shift and drop at 0 and a table of zeros, so Level gives 0 for every
    // pixel.
    if (mask == 0) {
        return channel;
    }
    channel.mask = mask;
    channel.shift = static_cast<unsigned>(std::countr_zero(mask));
    const std::uint32_t run = mask >> channel.shift;
    // Shifted down, a single run is 2^k − 1, and only such a value shares no bit with the next
    // number. 0x03E0 gives shift 5 and run 0x1F, and 0x1F & 0x20 is 0. 0x0500 gives run 0b101, and
    // 5 & 6 is 4, so that mask is refused. A full 0xFFFFFFFF run wraps run + 1 to 0 and is
    // accepted.
    if ((run & (run + 1)) != 0) {
        return std::nullopt;
    }
    const unsigned bits = static_cast<unsigned>(std::popcount(run));
    // A 10-bit channel drops 2 bits and keeps 8, so Level's index stays below 256 and the table
    // always suffices.
    channel.drop = bits > kLevelBits ? bits - kLevelBits : 0;
    const unsigned kept = bits - channel.drop;
    for (std::uint32_t value = 0; value < (std::uint32_t{1} << kept); ++value) {
        channel.levels[value] = Widen(value, kept);
    }
    return channel;
}

void DibBitFields::UnpackRow(Bytes row, unsigned bitCount, std::span<std::uint32_t> out) const {
    const std::size_t bytesPerPixel = bitCount / 8;
    for (std::size_t x = 0; x < out.size(); ++x) {
        const std::uint8_t* stored = row.data() + x * bytesPerPixel;
        std::uint32_t pixel = 0;
        // Stored pixels are little-endian: bytes 0x1F 0x7C of a 16-bit pixel give 0x7C1F.
        for (std::size_t byte = 0; byte < bytesPerPixel; ++byte) {
            pixel |= std::uint32_t{stored[byte]} << (8 * byte);
        }
        // Alpha is always opaque; nothing here reads an alpha mask.
        out[x] =
            kOpaqueBlack | red_.Level(pixel) << 16 | green_.Level(pixel) << 8 | blue_.Level(pixel);
    }
}

}  // namespace Codecs
