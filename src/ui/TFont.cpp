/*
 * Each setter stores its value and calls OnChange only when the value differs, so the owning
 * control repaints once per real change.
 */
#include "ui/TFont.h"

#include "ui/TComponent.h"

namespace Ui {

// Without a handler, as before an owner sets one, a change just stores.
void TFont::Changed() {
    if (OnChange) {
        OnChange();
    }
}

void TFont::SetName(std::string name) {
    if (Assign(name_, std::move(name))) {
        Changed();
    }
}

void TFont::SetHeight(int height) {
    if (Assign(height_, height)) {
        Changed();
    }
}

void TFont::SetBold(bool bold) {
    if (Assign(bold_, bold)) {
        Changed();
    }
}

void TFont::SetCharset(TFontCharset charset) {
    if (Assign(charset_, charset)) {
        Changed();
    }
}

void TFont::SetColor(TColor color) {
    if (Assign(color_, color)) {
        Changed();
    }
}

}  // namespace Ui
