#pragma once

#include "ui/TLabel.h"
#include "ui/TShape.h"

namespace Assets {

// The main window's box and text styles, which the pages and the disc chooser share. The menu: a
// grey box with a white outline two pixels wide, and white bold text in the menu's face over it,
// with the program's own cursor.
void StyleMenuBox(Ui::TShape& box);
void StyleMenuLabel(Ui::TLabel& label);

// The status line's text, which the about page's texts and the disc chooser's heading share: the
// small Western face, transparent, wrapped at the label's width.
void StyleStatusLabel(Ui::TLabel& label, Ui::TColor color);

}  // namespace Assets
