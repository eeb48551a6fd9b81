#pragma once

#include <QRect>

class QPainter;

namespace Ui {

// One picture of some kind, able to say its size and draw itself into a
// rectangle of a painter. Kinds that do not cover their rectangle (icons,
// metafiles, the empty picture) are transparent: what lies beneath shows.
class TGraphic {
  public:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;
    virtual ~TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Transparent() const = 0;
    virtual void Draw(QPainter& painter, const QRect& dest) const = 0;
};

}  // namespace Ui
