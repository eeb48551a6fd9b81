#include "ui/TFont.h"

namespace Ui {

void TFont::Changed() {
    if (OnChange) {
        OnChange();
    }
}

void TFont::SetName(std::string name) {
    if (name != name_) {
        name_ = std::move(name);
        Changed();
    }
}

void TFont::SetHeight(int height) {
    if (height != height_) {
        height_ = height;
        Changed();
    }
}

void TFont::SetBold(bool bold) {
    if (bold != bold_) {
        bold_ = bold;
        Changed();
    }
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset != charset_) {
        charset_ = charset;
        Changed();
    }
}

void TFont::SetColor(TColor color) {
    if (color != color_) {
        color_ = color;
        Changed();
    }
}

}  // namespace Ui
