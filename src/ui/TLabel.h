#pragma once

#include <QString>
#include <string>
#include <vector>

#include "ui/TControl.h"
#include "ui/TFont.h"

class QFontMetrics;

namespace Ui {

struct TResolvedFont;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// A text drawn by its form. The caption is bytes from the disc and stays
// bytes: the font decides at drawing time how they are read. An "&" is
// always drawn as itself.
class TLabel : public TControl {
  public:
    explicit TLabel(TForm& form);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // A label that sizes itself does so on every change of its text or font:
    // as wide as its widest row and as high as its rows.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // The distance between the tops of two rows, in pixels; 0 takes the
    // font's own line height. A fixed pitch keeps rows where the design put
    // them whichever face stands in for the one asked for.
    int RowPitch() const { return rowPitch_; }
    void SetRowPitch(int rowPitch);

    // The caption laid out at the label's width as Paint draws it: its rows,
    // the distance between their tops and the height of the baseline in a
    // row. Tools measure by it, and by RowWidth, whether a text fits its box.
    struct TLaidOutText {
        std::vector<QString> rows;
        int rowHeight = 0;
        int ascent = 0;
    };
    TLaidOutText LayOut() const;
    int RowWidth(const QString& row) const;

    // The caption's characters as a reader reads them, whichever face draws
    // them. A label is static text, or a button where it can be clicked.
    QString Text() const;
    QAccessible::Role AccessibleRole() const override;
    QString AccessibleName() const override;

    void Paint(QPainter& painter) override;

  private:
    void AdjustBounds();
    void Changed();
    int RowHeight(const QFontMetrics& metrics) const;
    TLaidOutText LayOut(const TResolvedFont& resolved, const std::string& text) const;

    std::string caption_;
    TFont font_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TTextLayout layout_ = TTextLayout::tlTop;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
    int rowPitch_ = 0;
    TColor color_ = clBlack;
};

}  // namespace Ui
