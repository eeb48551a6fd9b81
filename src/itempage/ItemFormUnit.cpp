#include "itempage/ItemFormUnit.h"

#include "assets/BuiltInPictures.h"
#include "assets/PageWindow.h"

namespace ItemFormUnit {

TItemForm* ItemForm = nullptr;

TItemForm::TItemForm(Ui::TForm* owner) : Ui::TForm(owner) {
    SetCaption("Item Page");
    Assets::SetupPageWindow(*this);
    SetPosition(Ui::TPosition::poScreenCenter);
    BackgroundImage = Assets::AddPageBackground(*this, Assets::ItemBackground());
}

Ui::TForm* CreateItemPage(Ui::TForm* owner) {
    ItemForm = Ui::TForm::Create<TItemForm>(owner);
    return ItemForm;
}

}  // namespace ItemFormUnit
