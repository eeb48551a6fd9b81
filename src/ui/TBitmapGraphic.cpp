#include "ui/TBitmapGraphic.h"

#include <QPainter>
#include <vector>

namespace Ui {

TBitmapGraphic::TBitmapGraphic(QImage image)
    : image_(image.convertToFormat(QImage::Format_RGB32)) {}

std::shared_ptr<TBitmapGraphic> TBitmapGraphic::FromResource(const QString& path) {
    return std::make_shared<TBitmapGraphic>(QImage(path));
}

QImage ScaleNearest(const QImage& image, QSize size) {
    if (size.isEmpty() || image.isNull()) {
        return {};
    }
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage scaled(size, QImage::Format_RGB32);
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
