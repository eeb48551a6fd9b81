#pragma once

#include "ui/TForm.h"
#include "ui/TImage.h"

namespace ListFormUnit {

// The list page beside the menu: up to 38 entries of a list file in two
// columns.
class TListForm : public Ui::TForm {
  public:
    explicit TListForm(Ui::TForm* owner);

    Ui::TImage* BackgroundImage;

    void FormCreate(Ui::TComponent* Sender);
    void FormCloseQuery(Ui::TComponent* Sender, bool& CanClose);
};

extern TListForm* ListForm;

// Makes a list page owned by the given form and records it in ListForm.
Ui::TForm* CreateListPage(Ui::TForm* owner);

}  // namespace ListFormUnit
