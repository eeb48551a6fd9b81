#include "pages/ListFormUnit.h"

#include "assets/BuiltInPictures.h"
#include "assets/PageWindow.h"
#include "pages/PagePlacement.h"

namespace ListFormUnit {

using Assets::AddPageBackground;
using Assets::SetupPageWindow;
using Pages::PlaceBesideMenu;

TListForm* ListForm = nullptr;

TListForm::TListForm(Ui::TForm* owner) : Ui::TForm(owner) {
    SetCaption("ListForm");
    SetupPageWindow(*this);
    BackgroundImage = AddPageBackground(*this, Assets::ListBackground());
    OnCreate = [this](Ui::TComponent* sender) { FormCreate(sender); };
    OnCloseQuery = [this](Ui::TComponent* sender, bool& canClose) {
        FormCloseQuery(sender, canClose);
    };
}

void TListForm::FormCreate(Ui::TComponent* /*Sender*/) {
    PlaceBesideMenu(*this);
}

void TListForm::FormCloseQuery(Ui::TComponent* /*Sender*/, bool& CanClose) {
    CanClose = false;
}

Ui::TForm* CreateListPage(Ui::TForm* owner) {
    ListForm = Ui::TForm::Create<TListForm>(owner);
    return ListForm;
}

}  // namespace ListFormUnit
