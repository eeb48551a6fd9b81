#pragma once

#include "ui/TForm.h"

namespace MainFormUnit {

// The program's main window: the 640 x 480 backdrop of the whole disc menu.
class TMainForm : public Ui::TForm {
  public:
    explicit TMainForm(Ui::TForm* owner);

    void FormCreate(Ui::TComponent* Sender);
};

// Names the main window from before its creation handler runs; the pages
// place themselves relative to it.
extern TMainForm* MainForm;

}  // namespace MainFormUnit
