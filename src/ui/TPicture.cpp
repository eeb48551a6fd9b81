/*
 * Swaps the held picture, clearing it when given none, then calls OnChange if one is set.
 */
#include "ui/TPicture.h"

namespace Ui {

void TPicture::SetGraphic(std::shared_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (OnChange) {
        OnChange();
    }
}

}  // namespace Ui
