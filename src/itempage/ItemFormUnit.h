#pragma once

#include "ui/TForm.h"
#include "ui/TImage.h"

namespace ItemFormUnit {

// The modal page for one game or program, centred on the screen.
class TItemForm : public Ui::TForm {
  public:
    explicit TItemForm(Ui::TForm* owner);

    Ui::TImage* BackgroundImage;
};

extern TItemForm* ItemForm;

// Makes an item page owned by the given form and records it in ItemForm.
Ui::TForm* CreateItemPage(Ui::TForm* owner);

}  // namespace ItemFormUnit
