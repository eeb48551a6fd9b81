/*
 * Holds one icon image at the fixed icon side and draws it at that size, unscaled, at the
 * destination's top-left corner.
 */
#include "pictures/IconGraphic.h"

#include <QPainter>

#include "pictures/codecs/IconFile.h"
#include "ui/TBitmapGraphic.h"

namespace Pictures {

// An image of any other size is rescaled once here by repeating pixels, so Draw never has to
// scale.
TIconGraphic::TIconGraphic(QImage image)
    : image_(image.size() == QSize(Codecs::kIconSide, Codecs::kIconSide)
                 ? std::move(image)
                 : Ui::ScaleNearest(image, QSize(Codecs::kIconSide, Codecs::kIconSide))) {}

int TIconGraphic::Width() const {
    return Codecs::kIconSide;
}

int TIconGraphic::Height() const {
    return Codecs::kIconSide;
}

void TIconGraphic::Draw(QPainter& painter, const QRect& dest) const {
    painter.drawImage(dest.topLeft(), image_);
}

}  // namespace Pictures
