#pragma once

#include <QPushButton>
#include <string>

#include "ui/TWinControl.h"

namespace Ui {

// A push button in the platform's own look.
class TButton : public TWinControl {
  public:
    explicit TButton(TForm& form);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

  private:
    QPushButton* Button() const;

    std::string caption_;
};

}  // namespace Ui
