#include "pages/AboutFormUnit.h"

#include "assets/BuiltInPictures.h"
#include "assets/PageWindow.h"
#include "pages/PagePlacement.h"

namespace AboutFormUnit {

using Assets::AddPageBackground;
using Assets::SetupPageWindow;
using Pages::PlaceBesideMenu;

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(Ui::TForm* owner) : Ui::TForm(owner) {
    SetCaption("AboutPage");
    SetupPageWindow(*this);
    BackgroundImage = AddPageBackground(*this, Assets::AboutBackground());
    OnCreate = [this](Ui::TComponent* sender) { FormCreate(sender); };
    OnCloseQuery = [this](Ui::TComponent* sender, bool& canClose) {
        FormCloseQuery(sender, canClose);
    };
}

void TAboutForm::FormCreate(Ui::TComponent* /*Sender*/) {
    PlaceBesideMenu(*this);
}

void TAboutForm::FormCloseQuery(Ui::TComponent* /*Sender*/, bool& CanClose) {
    CanClose = false;
}

Ui::TForm* CreateAboutPage(Ui::TForm* owner) {
    AboutForm = Ui::TForm::Create<TAboutForm>(owner);
    return AboutForm;
}

}  // namespace AboutFormUnit
