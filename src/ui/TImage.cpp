#include "ui/TImage.h"

namespace Ui {

TImage::TImage(TForm& form) : TControl(form) {
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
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

QRect TImage::DestRect() const {
    const QRect box = BoundsRect();
    if (stretch_) {
        return box;
    }
    const int w = picture_.Width();
    const int h = picture_.Height();
    if (center_) {
        return QRect(box.left() + (box.width() - w) / 2, box.top() + (box.height() - h) / 2, w, h);
    }
    return QRect(box.left(), box.top(), w, h);
}

void TImage::Paint(QPainter& painter) {
    if (TGraphic* graphic = picture_.Graphic()) {
        graphic->Draw(painter, DestRect());
    }
}

}  // namespace Ui
