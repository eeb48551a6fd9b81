#include "pages/PagePlacement.h"

#include "mainmenu/MainFormUnit.h"

namespace Pages {

void PlaceBesideMenu(Ui::TForm& page) {
    page.SetTop(MainFormUnit::MainForm->Top() + 23);
    page.SetLeft(MainFormUnit::MainForm->Left() + 132);
}

}  // namespace Pages
