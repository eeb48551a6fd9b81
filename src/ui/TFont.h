#pragma once

#include <functional>
#include <string>

#include "ui/Colors.h"
#include "ui/TextDecoder.h"

namespace Ui {

// A control's font as the pages describe it: a face asked for by name, the
// character height in pixels (the em height, which is what Windows called a
// negative font height), bold or regular, a character set and a colour.
class TFont {
  public:
    const std::string& Name() const { return name_; }
    int Height() const { return height_; }
    bool Bold() const { return bold_; }
    TFontCharset Charset() const { return charset_; }
    TColor Color() const { return color_; }

    void SetName(std::string name);
    // Negative heights are character heights, as in the designs; a positive
    // height is taken as the same size, since nothing here needs cell heights.
    void SetHeight(int height);
    void SetBold(bool bold);
    void SetCharset(TFontCharset charset);
    void SetColor(TColor color);

    // The control that owns the font repaints itself on every change.
    std::function<void()> OnChange;

    bool operator==(const TFont& other) const {
        return name_ == other.name_ && height_ == other.height_ && bold_ == other.bold_ &&
               charset_ == other.charset_ && color_ == other.color_;
    }

  private:
    void Changed();

    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    bool bold_ = false;
    TFontCharset charset_ = TFontCharset::Default;
    TColor color_ = clBlack;
};

}  // namespace Ui
