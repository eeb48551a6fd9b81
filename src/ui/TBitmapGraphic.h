#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/TGraphic.h"

namespace Ui {

// A raster picture. Scaling drops or repeats pixels without filtering, each
// axis on its own, exactly as the old stretching copy did; the last scaled
// copy is kept so that repainting never rescales a large picture.
class TBitmapGraphic : public TGraphic {
  public:
    explicit TBitmapGraphic(QImage image);
    // Built-in pictures come from Qt resources.
    static std::shared_ptr<TBitmapGraphic> FromResource(const QString& path);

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

// Nearest-pixel scaling with the source pixel of destination column x at
// floor(x * source width / destination width), and the same for rows.
QImage ScaleNearest(const QImage& image, QSize size);

}  // namespace Ui
