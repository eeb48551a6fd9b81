#pragma once

#include "ui/TForm.h"

namespace Pages {

// The about and list pages lie over the main window's picture panel.
void PlaceBesideMenu(Ui::TForm& page);

}  // namespace Pages
