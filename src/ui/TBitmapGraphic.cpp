#include "ui/TBitmapGraphic.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Ui {
namespace {

constexpr int kPaletteSize = 256;
// Qt draws a palette picture by blending it through its colour table pixel
// by pixel, and splits a large drawing among threads it starts for the
// purpose. A few rows at a time are instead looked up into RGB32, in one small
// scratch image that every drawing shares, and copied as they stand.
constexpr int kBandRows = 16;

// A palette image with a colour for every index and no transparent one
// draws exactly as its RGB32 copy would.
bool IsOpaqueFullPalette(const QImage& image) {
    return image.format() == QImage::Format_Indexed8 && image.colorCount() == kPaletteSize &&
           !image.hasAlphaChannel();
}

// Pictures are drawn on the GUI thread only, so one scratch image serves all.
QImage& Band(int width) {
    static QImage band;
    if (band.width() < width) {
        band = QImage(width, kBandRows, QImage::Format_RGB32);
    }
    return band;
}

// The part of a palette picture placed at `at` that the painter can still
// draw into: what its clip and its device leave of the picture. A picture may
// be far wider than any screen, and only this part is looked up.
QRect AreaToDraw(const QPainter& painter, QPoint at, const QImage& image) {
    const QPaintDevice* device = painter.device();
    QRect area = image.rect() & painter.transform()
                                    .inverted()
                                    .mapRect(QRect(0, 0, device->width(), device->height()))
                                    .translated(-at);
    if (painter.hasClipping()) {
        area &= painter.clipBoundingRect().toAlignedRect().translated(-at);
    }
    return area;
}

void DrawPalettePicture(QPainter& painter, QPoint at, const QImage& image) {
    const QList<QRgb> colors = image.colorTable();
    const QRect area = AreaToDraw(painter, at, image);
    if (area.isEmpty()) {
        return;
    }
    QImage& band = Band(area.width());
    for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
        const int rows = std::min(kBandRows, area.bottom() + 1 - top);
        for (int row = 0; row < rows; ++row) {
            const uchar* indexes = image.constScanLine(top + row) + area.left();
            auto* pixels = reinterpret_cast<QRgb*>(band.scanLine(row));
            std::transform(indexes, indexes + area.width(), pixels,
                           [&](uchar index) { return colors[index]; });
        }
        painter.drawImage(at + QPoint(area.left(), top), band, QRect(0, 0, area.width(), rows));
    }
}

// Rows copied into a raster at most moved are the picture's pixels as they
// stand; a printer's or a scaled painter draws the picture whole.
bool CopiesPixels(const QPainter& painter) {
    return painter.paintEngine()->type() == QPaintEngine::Raster &&
           painter.transform().type() <= QTransform::TxTranslate;
}

void DrawUnscaled(QPainter& painter, QPoint at, const QImage& image) {
    if (image.format() == QImage::Format_Indexed8 && CopiesPixels(painter)) {
        DrawPalettePicture(painter, at, image);
    } else {
        painter.drawImage(at, image);
    }
}

}  // namespace

TBitmapGraphic::TBitmapGraphic(QImage image)
    : image_(image.convertToFormat(QImage::Format_RGB32)) {}

TBitmapGraphic::TBitmapGraphic(QImage image, KeepPalette)
    : image_(IsOpaqueFullPalette(image) ? std::move(image)
                                        : image.convertToFormat(QImage::Format_RGB32)) {}

QImage ImageFromPixels(int width, int height, std::vector<std::uint32_t> pixels, bool opaque) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    // Fresh memory costs a page fault per page on first touch, which for a
    // full-window picture is most of its decoding time: hand the buffer over.
    auto* owned = new std::vector<std::uint32_t>(std::move(pixels));
    return QImage(
        reinterpret_cast<uchar*>(owned->data()), width, height, static_cast<qsizetype>(width) * 4,
        opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32,
        [](void* buffer) { delete static_cast<std::vector<std::uint32_t>*>(buffer); }, owned);
}

QImage ImageFromIndexes(int width, int height, std::size_t rowBytes,
                        std::span<const std::uint8_t> indexes,
                        std::span<const std::uint32_t> colors) {
    if (width <= 0 || height <= 0 || rowBytes < static_cast<std::size_t>(width) ||
        rowBytes % 4 != 0 || reinterpret_cast<std::uintptr_t>(indexes.data()) % 4 != 0 ||
        indexes.size() != rowBytes * static_cast<std::size_t>(height) ||
        colors.size() != kPaletteSize) {
        return {};
    }
    // Read-only: Qt copies the indexes before anything could write to them.
    QImage image(indexes.data(), width, height, static_cast<qsizetype>(rowBytes),
                 QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(colors.begin(), colors.end()));
    return image;
}

QImage ScaleNearest(const QImage& image, QSize size) {
    if (size.isEmpty() || image.isNull()) {
        return {};
    }
    const QImage source = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
    QImage scaled(size, source.format());
    const qint64 sw = source.width();
    const qint64 sh = source.height();
    std::vector<int> columns(static_cast<std::size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x) {
        columns[static_cast<std::size_t>(x)] = static_cast<int>(x * sw / size.width());
    }
    for (int y = 0; y < size.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(
            source.constScanLine(static_cast<int>(y * sh / size.height())));
        auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            out[x] = in[columns[static_cast<std::size_t>(x)]];
        }
    }
    return scaled;
}

bool IsWholeFactor(qreal ratio) {
    return qFuzzyCompare(ratio, std::round(ratio));
}

QImage ScaleForDevice(const QImage& image, qreal ratio) {
    const QSize size = (QSizeF(image.size()) * ratio).toSize();
    QImage scaled = size == image.size() ? image
                    : IsWholeFactor(ratio)
                        ? ScaleNearest(image, size)
                        : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

void TBitmapGraphic::Draw(QPainter& painter, const QRect& dest) const {
    const bool smooth = !IsWholeFactor(painter.device()->devicePixelRatio()) &&
                        !painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    if (dest.size() == image_.size()) {
        DrawUnscaled(painter, dest.topLeft(), image_);
    } else {
        if (scaled_.size() != dest.size()) {
            scaled_ = ScaleNearest(image_, dest.size());
        }
        painter.drawImage(dest.topLeft(), scaled_);
    }
    if (smooth) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
}

}  // namespace Ui
