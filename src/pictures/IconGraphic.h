#pragma once

#include <QImage>

#include "ui/TGraphic.h"

namespace Pictures {

// An icon: it answers the system's icon size, 32 x 32, whatever the file
// holds, and draws at that size at the rectangle's top-left corner, never
// scaled to the rectangle; the mask leaves what lies beneath showing.
class TIconGraphic : public Ui::TGraphic {
  public:
    // The chosen image of the file; drawn at 32 x 32.
    explicit TIconGraphic(QImage image);

    int Width() const override;
    int Height() const override;
    bool Transparent() const override { return true; }
    void Draw(QPainter& painter, const QRect& dest) const override;

  private:
    QImage image_;
};

}  // namespace Pictures
