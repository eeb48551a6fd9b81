#pragma once

#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

namespace AboutFormUnit {

// The about page beside the menu: two texts about the disc over a logo and
// a portrait that winks while the mouse is over it.
class TAboutForm : public Ui::TForm {
  public:
    explicit TAboutForm(Ui::TForm* owner);

    Ui::TImage* BackgroundImage;
    Ui::TLabel* InfoLabel;
    Ui::TLabel* Info2Label;
    Ui::TImage* BlinkImage;
    Ui::TLabel* BlinkLabel;

    void FormCreate(Ui::TComponent* Sender);
    void FormCloseQuery(Ui::TComponent* Sender, bool& CanClose);
    void BackgroundImageMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void BlinkLabelMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);

  private:
    Ui::TLabel* AddInfoLabel(const char* name, int top, int height, Ui::TColor color);
};

extern TAboutForm* AboutForm;

// Makes an about page owned by the given form and records it in AboutForm.
Ui::TForm* CreateAboutPage(Ui::TForm* owner);

}  // namespace AboutFormUnit
