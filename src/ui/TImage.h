#pragma once

#include "ui/TControl.h"
#include "ui/TPicture.h"

namespace Ui {

// Where a picture of the given size lands in a box: the whole box when
// stretched; else its own size, centred with offsets truncated toward zero
// (an odd excess is cut on the right and at the bottom) or at the top-left.
QRect PictureDestRect(const QRect& box, QSize picture, bool stretch, bool center);

// A picture box. Stretched, the picture fills the whole box; otherwise it
// keeps its own size, centred (offsets truncated toward zero, so an odd
// excess is cut on the right and at the bottom) or at the top-left corner.
class TImage : public TControl {
  public:
    explicit TImage(TForm& form);

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    // A box that sizes itself takes its picture's size whenever both sides
    // of the picture are greater than 0.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // Where the picture lands, in form coordinates.
    QRect DestRect() const;
    void Paint(QPainter& painter) override;

  private:
    void PictureChanged();

    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool autoSize_ = false;
};

}  // namespace Ui
