/*
 * Applies the shared menu box, menu label and status label looks by setting colours, pen, font and
 * cursor on controls the caller has made.
 */
#include "assets/MenuStyle.h"

#include "assets/FontFaces.h"
#include "assets/OwnCursor.h"
#include "assets/Palette.h"

namespace Assets {

void StyleMenuBox(Ui::TShape& box) {
    box.SetBrushColor(BoxColor);
    box.SetPenColor(Ui::clWhite);
    box.SetPenWidth(2);
    box.SetCursor(kOwnCursor);
}

void StyleMenuLabel(Ui::TLabel& label) {
    label.Font().SetName(kRubricaFace);
    label.Font().SetHeight(-19);
    label.Font().SetBold(true);
    label.Font().SetColor(Ui::clWhite);
    // The menu face is set with the Russian charset, the status face with Ansi.
    label.Font().SetCharset(Ui::TFontCharset::Russian);
    label.SetTransparent(true);
    label.SetCursor(kOwnCursor);
}

void StyleStatusLabel(Ui::TLabel& label, Ui::TColor color) {
    label.Font().SetName(kPragmaticaFace);
    label.Font().SetHeight(-11);
    label.Font().SetColor(color);
    label.Font().SetCharset(Ui::TFontCharset::Ansi);
    label.SetTransparent(true);
    label.SetWordWrap(true);
    label.SetCursor(kOwnCursor);
}

}  // namespace Assets
