#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "pictures/codecs/ByteReader.h"

namespace Codecs {

// Where the red, green and blue of a 16- or 32-bit pixel lie: one run of bits each, of any width
// and place. Every channel is scaled to 8 bits, so that its largest value becomes 255.
class DibBitFields {
  public:
    // Nothing when a mask's bits do not form one run; a mask of zero gives a channel of zero.
    static std::optional<DibBitFields> FromMasks(std::uint32_t red, std::uint32_t green,
                                                 std::uint32_t blue);
    // The layout of pixels stored without masks: 5-5-5 for 16 bits, 8-8-8 for 32.
    static DibBitFields Defaults(unsigned bitCount);

    // Unpacks one stored row of 16 or 32 bits per pixel into out as opaque 0xFFRRGGBB; the row
    // must hold every pixel of out.
    void UnpackRow(Bytes row, unsigned bitCount, std::span<std::uint32_t> out) const;

  private:
    struct Channel {
        std::uint32_t mask = 0;
        unsigned shift = 0;
        // Values wider than 8 bits lose their lowest bits before the levels are looked up.
        unsigned drop = 0;
        std::array<std::uint8_t, 256> levels{};

        std::uint32_t Level(std::uint32_t pixel) const {
            return levels[((pixel & mask) >> shift) >> drop];
        }
    };

    static std::optional<Channel> MakeChannel(std::uint32_t mask);

    Channel red_;
    Channel green_;
    Channel blue_;
};

}  // namespace Codecs
