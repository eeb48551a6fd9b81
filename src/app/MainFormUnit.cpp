#include "app/MainFormUnit.h"

#include "ui/TScreen.h"

namespace MainFormUnit {

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(Ui::TForm* owner) : Ui::TForm(owner) {
    SetCaption("Zarvinex DemoCD");
    SetColor(Ui::clBlack);
    SetCursor(1);
    OnCreate = [this](Ui::TComponent* sender) { FormCreate(sender); };
}

void TMainForm::FormCreate(Ui::TComponent* /*Sender*/) {
    SetWidth(640);
    SetHeight(480);
    // Integer division toward zero: a screen one pixel narrower than the
    // window still puts it at 0, three pixels narrower at -1.
    SetTop((Ui::Screen().Height() - Height()) / 2);
    SetLeft((Ui::Screen().Width() - Width()) / 2);
}

}  // namespace MainFormUnit
