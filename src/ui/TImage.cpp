/*
 * Keeps a picture box in step with its picture: each picture change, and turning auto-size on or
 * off, resizes the box when asked and repaints it, and painting draws the picture into the
 * rectangle that PictureDestRect computes.
 */
#include "ui/TImage.h"

namespace Ui {

TImage::TImage(TForm& form) : TControl(form) {
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
    // A picture with a side of 0, or no picture, leaves the box's size alone but still repaints.
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0) {
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    }
    Invalidate();
}

void TImage::SetStretch(bool stretch) {
    if (Assign(stretch_, stretch)) {
        Invalidate();
    }
}

void TImage::SetCenter(bool center) {
    if (Assign(center_, center)) {
        Invalidate();
    }
}

void TImage::SetAutoSize(bool autoSize) {
    if (Assign(autoSize_, autoSize)) {
        PictureChanged();
    }
}

QRect PictureDestRect(const QRect& box, QSize picture, bool stretch, bool center) {
    if (stretch) {
        return box;
    }
    const int w = picture.width();
    const int h = picture.height();
    if (center) {
        // Example: a box 100 wide and a picture 31 wide give an offset of (100-31)/2 = 34, leaving
        // 35 pixels free on the right.
        return QRect(box.left() + (box.width() - w) / 2, box.top() + (box.height() - h) / 2, w, h);
    }
    return QRect(box.left(), box.top(), w, h);
}

QRect TImage::DestRect() const {
    return PictureDestRect(BoundsRect(), QSize(picture_.Width(), picture_.Height()), stretch_,
                           center_);
}

void TImage::Paint(QPainter& painter) {
    if (TGraphic* graphic = picture_.Graphic()) {
        graphic->Draw(painter, DestRect());
    }
}

}  // namespace Ui
