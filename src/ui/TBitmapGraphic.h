#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/TGraphic.h"

namespace Ui {

// A raster picture. Scaling drops or repeats pixels without filtering, each
// axis on its own, exactly as the old stretching copy did; the last scaled
// copy is kept so that repainting never rescales a large picture. On a
// screen scaled by a whole factor the painter repeats each of its pixels as
// well; at a fractional factor it smooths them. Pictures are held as RGB32,
// except those made with KeepPalette.
class TBitmapGraphic : public TGraphic {
  public:
    explicit TBitmapGraphic(QImage image);
    // A palette picture with 256 opaque colours (ImageFromIndexes) is kept as
    // it is: the same pixels in a quarter of the memory, or none at all when
    // its indexes lie in the program's read-only data. Any other is held as
    // RGB32 all the same.
    struct KeepPalette {};
    TBitmapGraphic(QImage image, KeepPalette);

    const QImage& Image() const { return image_; }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    bool Transparent() const override { return false; }
    void Draw(QPainter& painter, const QRect& dest) const override;

  private:
    QImage image_;
    mutable QImage scaled_;
};

// Decoded pixels (0xAARRGGBB, rows from the top) as a QImage that takes
// over their memory instead of copying it: ARGB32 with their alpha, or RGB32
// for pixels known to be opaque.
QImage ImageFromPixels(int width, int height, std::vector<std::uint32_t> pixels, bool opaque);

// Colour-table indexes (one byte a pixel, rows from the top, each rowBytes
// long and a whole number of 32-bit words, starting on a 32-bit boundary)
// with their 256 opaque colours (0xFFRRGGBB) as a palette QImage that reads
// the indexes where they lie: they must outlive every copy of the image.
QImage ImageFromIndexes(int width, int height, std::size_t rowBytes,
                        std::span<const std::uint8_t> indexes,
                        std::span<const std::uint32_t> colors);

// Nearest-pixel scaling with the source pixel of destination column x at
// floor(x * source width / destination width), and the same for rows.
QImage ScaleNearest(const QImage& image, QSize size);

// Whether a device pixel ratio covers each logical pixel with whole device
// pixels.
bool IsWholeFactor(qreal ratio);

// A picture for a device of this pixel ratio, tagged with it: each pixel
// repeated at a whole factor, smoothed at a fractional one, where repeating
// would make some pixels wider than others.
QImage ScaleForDevice(const QImage& image, qreal ratio);

}  // namespace Ui
