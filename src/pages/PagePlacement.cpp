#include "pages/PagePlacement.h"

#include "mainmenu/MainFormUnit.h"

namespace Pages {

// A page shown beside the menu leaves the keyboard with the menu, whatever
// a window manager would do with a new window: Right hands it over.
void PlaceBesideMenu(Ui::TForm& page) {
    page.SetTop(MainFormUnit::MainForm->Top() + 23);
    page.SetLeft(MainFormUnit::MainForm->Left() + 132);
    page.setAttribute(Qt::WA_ShowWithoutActivating);
}

}  // namespace Pages
