/*
 * Setters for a filled, outlined rectangle that repaint after a change, and a painter that draws
 * the outline as four solid strips inside the bounds.
 */
#include "ui/TShape.h"

#include <QPainter>
#include <algorithm>

namespace Ui {

void TShape::SetBrushColor(TColor color) {
    if (Assign(brushColor_, color)) {
        Invalidate();
    }
}

void TShape::SetBrushStyle(TBrushStyle style) {
    if (Assign(brushStyle_, style)) {
        Invalidate();
    }
}

void TShape::SetPenColor(TColor color) {
    if (Assign(penColor_, color)) {
        Invalidate();
    }
}

void TShape::SetPenWidth(int width) {
    // A negative width becomes 0, which Paint takes as no outline at all.
    width = std::max(width, 0);
    if (Assign(penWidth_, width)) {
        Invalidate();
    }
}

void TShape::Paint(QPainter& painter) {
    const QRect box = BoundsRect();
    // The pen is held to half the box, rounded up, so strips from opposite sides cannot pass each
    // other. For a 5×3 box with pen 4, pen = min(4, 3, 2) = 2. The inner rect then has height -1
    // and is not filled. The top strip covers rows 0–1 and the bottom strip rows 1–2.
    const int pen = std::min({penWidth_, (box.width() + 1) / 2, (box.height() + 1) / 2});
    const QRect inner = box.adjusted(pen, pen, -pen, -pen);
    if (brushStyle_ == TBrushStyle::bsSolid && inner.isValid()) {
        painter.fillRect(inner, ToQColor(brushColor_));
    }
    if (pen == 0) {
        return;
    }
    const QColor outline = ToQColor(penColor_);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), pen), outline);
    painter.fillRect(QRect(box.left(), box.bottom() - pen + 1, box.width(), pen), outline);
    painter.fillRect(QRect(box.left(), box.top(), pen, box.height()), outline);
    painter.fillRect(QRect(box.right() - pen + 1, box.top(), pen, box.height()), outline);
}

}  // namespace Ui
