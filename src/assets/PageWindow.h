#pragma once

#include <memory>

#include "ui/TForm.h"
#include "ui/TGraphic.h"
#include "ui/TImage.h"

namespace Assets {

// What the three page windows share: 500 x 400, borderless, black, above
// the main window and other windows.
void SetupPageWindow(Ui::TForm& page);

// A page's background picture: the whole page, sized to its picture, with
// the program's own cursor.
Ui::TImage* AddPageBackground(Ui::TForm& page, std::shared_ptr<Ui::TGraphic> picture);

}  // namespace Assets
