#include "ui/TBitmapGraphic.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace Ui {

TBitmapGraphic::TBitmapGraphic(QImage image)
    : image_(image.convertToFormat(QImage::Format_RGB32)) {}

std::shared_ptr<TBitmapGraphic> TBitmapGraphic::FromResource(const QString& path) {
    return std::make_shared<TBitmapGraphic>(QImage(path));
}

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

void TBitmapGraphic::Draw(QPainter& painter, const QRect& dest) const {
    if (dest.size() == image_.size()) {
        painter.drawImage(dest.topLeft(), image_);
        return;
    }
    if (scaled_.size() != dest.size()) {
        scaled_ = ScaleNearest(image_, dest.size());
    }
    painter.drawImage(dest.topLeft(), scaled_);
}

}  // namespace Ui
