#pragma once

#include "ui/TForm.h"
#include "ui/TImage.h"

namespace AboutFormUnit {

// The about page beside the menu: two texts about the disc over a logo and
// a portrait.
class TAboutForm : public Ui::TForm {
  public:
    explicit TAboutForm(Ui::TForm* owner);

    Ui::TImage* BackgroundImage;

    void FormCreate(Ui::TComponent* Sender);
    void FormCloseQuery(Ui::TComponent* Sender, bool& CanClose);
};

extern TAboutForm* AboutForm;

// Makes an about page owned by the given form and records it in AboutForm.
Ui::TForm* CreateAboutPage(Ui::TForm* owner);

}  // namespace AboutFormUnit
