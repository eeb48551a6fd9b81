#pragma once

#include <memory>

#include "ui/TGraphic.h"

namespace Assets {

// The pictures of the window designs, shown 1:1 at their controls. Each is
// decoded once, on first use; every window that shows it shares that copy.
std::shared_ptr<Ui::TGraphic> MainBackground();
// The exit marking drawn black, laid over the grey one of the main
// background at (592, 2) while the mouse is on the exit button.
std::shared_ptr<Ui::TGraphic> ExitButtonLit();
std::shared_ptr<Ui::TGraphic> AboutBackground();
// The about background's portrait at (320, 221), winking; it agrees with the
// background pixel for pixel outside the eye.
std::shared_ptr<Ui::TGraphic> AboutBlink();
std::shared_ptr<Ui::TGraphic> ListBackground();
std::shared_ptr<Ui::TGraphic> ItemBackground();

}  // namespace Assets
