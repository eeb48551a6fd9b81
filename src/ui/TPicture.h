#pragma once

#include <functional>
#include <memory>

#include "ui/TGraphic.h"

namespace Ui {

// Holds at most one picture; an empty holder draws nothing.
class TPicture {
  public:
    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(std::shared_ptr<TGraphic> graphic);
    bool Empty() const { return graphic_ == nullptr; }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // The image box that shows the picture repaints on every change.
    std::function<void()> OnChange;

  private:
    std::shared_ptr<TGraphic> graphic_;
};

}  // namespace Ui
