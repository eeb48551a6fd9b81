/*
 * Gives a page window its 500 x 400 black stay-on-top frame and adds a background image covering
 * it.
 */
#include "assets/PageWindow.h"

#include "assets/OwnCursor.h"

namespace Assets {

void SetupPageWindow(Ui::TForm& page) {
    page.SetClientSize(500, 400);
    page.SetColor(Ui::clBlack);
    page.SetStayOnTop(true);
}

Ui::TImage* AddPageBackground(Ui::TForm& page, std::shared_ptr<Ui::TGraphic> picture) {
    auto* image = page.Add<Ui::TImage>("BackgroundImage");
    image->SetBounds(0, 0, 500, 400);
    // AutoSize lets the picture's size replace these bounds.
    image->SetAutoSize(true);
    image->SetCursor(kOwnCursor);
    image->Picture().SetGraphic(std::move(picture));
    return image;
}

}  // namespace Assets
