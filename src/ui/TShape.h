#pragma once

#include "ui/Colors.h"
#include "ui/TControl.h"

namespace Ui {

enum class TBrushStyle { bsSolid, bsClear };

// A rectangle with an outline of Pen width pixels drawn inside its bounds
// and a fill inside the outline, as the old shape control drew it.
class TShape : public TControl {
  public:
    using TControl::TControl;

    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color);
    TBrushStyle BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(TBrushStyle style);
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width);

    void Paint(QPainter& painter) override;

  private:
    TColor brushColor_ = clWhite;
    TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
};

}  // namespace Ui
