#include "pictures/codecs/DibRle.h"

#include <algorithm>

namespace Codecs {
namespace {

constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

// Where the next pixel goes, counted from the bottom-left corner as the file stores rows. The
// position may lie outside the image (a move can take it there); writes there are dropped. Both
// coordinates grow by at most 255 for every two bytes read, so they cannot overflow.
class RleCanvas {
  public:
    RleCanvas(RgbaImage& image, std::span<const std::uint32_t> colors)
        : image_(image), colors_(colors) {}

    bool Finished() const { return y_ >= image_.height; }
    void NextLine() {
        x_ = 0;
        ++y_;
    }
    void Move(unsigned dx, unsigned dy) {
        x_ += dx;
        y_ += dy;
    }

    // Writes count pixels whose colour indexes index(i) gives, cut at the row's end.
    template <typename IndexOf>
    void Put(std::int64_t count, IndexOf index) {
        if (!Finished()) {
            const std::int64_t inside = std::clamp<std::int64_t>(image_.width - x_, 0, count);
            std::uint32_t* row =
                image_.pixels.data() + static_cast<std::size_t>(image_.height - 1 - y_) *
                                           static_cast<std::size_t>(image_.width);
            for (std::int64_t i = 0; i < inside; ++i) {
                const unsigned colour = index(i);
                row[x_ + i] = colour < colors_.size() ? colors_[colour] : kOpaqueBlack;
            }
        }
        x_ += count;
    }

  private:
    RgbaImage& image_;
    std::span<const std::uint32_t> colors_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

// Pixel i of an encoded run: with 8 bits per pixel the byte's index every time; with 4 bits the
// high and the low half of the byte in turn.
unsigned RunIndex(std::uint8_t code, unsigned bitCount, std::int64_t i) {
    if (bitCount == 8) {
        return code;
    }
    return i % 2 == 0 ? code >> 4 : code & 0x0F;
}

// Pixel i of an absolute run, whose indexes are packed like an uncompressed row's.
unsigned AbsoluteIndex(Bytes packed, unsigned bitCount, std::int64_t i) {
    const std::size_t byte = static_cast<std::size_t>(bitCount == 8 ? i : i / 2);
    return RunIndex(packed[byte], bitCount, i);
}

// An absolute run: count indexes stored as they are, padded to a whole number of 16-bit words.
// A run the data ends inside yields the pixels that are there.
void PutAbsoluteRun(ByteReader& reader, Bytes data, unsigned bitCount, unsigned count,
                    RleCanvas& canvas) {
    const std::uint64_t runBytes = (std::uint64_t{count} * bitCount + 7) / 8;
    const std::uint64_t available = data.size() - reader.Position();
    const Bytes packed = reader.Take(std::min(runBytes, available));
    const std::int64_t pixels = static_cast<std::int64_t>(packed.size() * 8 / bitCount);
    canvas.Put(std::min<std::int64_t>(count, pixels),
               [&](std::int64_t i) { return AbsoluteIndex(packed, bitCount, i); });
    if (runBytes % 2 != 0) {
        reader.Skip(1);
    }
}

}  // namespace

void DecodeDibRle(Bytes data, unsigned bitCount, std::span<const std::uint32_t> colors,
                  RgbaImage& image) {
    ByteReader reader(data);
    RleCanvas canvas(image, colors);
    while (!canvas.Finished()) {
        const std::uint8_t count = reader.U8();
        const std::uint8_t code = reader.U8();
        if (reader.Failed()) {
            return;
        }
        if (count != kEscape) {
            canvas.Put(count, [&](std::int64_t i) { return RunIndex(code, bitCount, i); });
            continue;
        }
        switch (code) {
            case kEndOfLine:
                canvas.NextLine();
                break;
            case kEndOfBitmap:
                return;
            case kDelta: {
                const std::uint8_t dx = reader.U8();
                const std::uint8_t dy = reader.U8();
                canvas.Move(dx, dy);
                break;
            }
            default:
                PutAbsoluteRun(reader, data, bitCount, code, canvas);
                break;
        }
    }
}

}  // namespace Codecs
