#pragma once

#include "ui/TLabel.h"
#include "ui/TShape.h"

namespace Assets {

// The main menu's look, which the disc chooser shares: a grey box with a white outline two pixels
// wide, and white bold text in the menu's face over it, with the program's own cursor.
void StyleMenuBox(Ui::TShape& box);
void StyleMenuLabel(Ui::TLabel& label);

}  // namespace Assets
