/*
 * Builds and runs the about page that sits beside the main menu. The constructor lays out the
 * background, two text labels, a hidden winking portrait and a transparent zone over it, and hooks
 * their events; the creation handler then fills the texts from the about page of the selected menu
 * entry's content file. Moving the mouse into the zone shows the portrait, and moving it over the
 * background or either text hides it again. Each of these moves also resets the main window's menu
 * highlight. Close requests are refused.
 */
#include "pages/AboutFormUnit.h"

#include "assets/BuiltInPictures.h"
#include "assets/MenuStyle.h"
#include "assets/OwnCursor.h"
#include "assets/PageWindow.h"
#include "assets/Palette.h"
#include "content/TextConversion.h"
#include "disc/DiscPages.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/PagePlacement.h"

namespace AboutFormUnit {

TAboutForm* AboutForm = nullptr;

TAboutForm::TAboutForm(Ui::TForm* owner) : Ui::TForm(owner) {
    SetCaption("AboutPage");
    Assets::SetupPageWindow(*this);
    // Shared by the background and both text labels, so leaving the portrait anywhere on the page
    // hides the wink.
    const auto backgroundMove = [this](Ui::TComponent* sender, Ui::TShiftState shift, int x,
                                       int y) { BackgroundImageMouseMove(sender, shift, x, y); };
    BackgroundImage = Assets::AddPageBackground(*this, Assets::AboutBackground());
    BackgroundImage->OnMouseMove = backgroundMove;

    InfoLabel = AddInfoLabel("InfoLabel", 160, 41, Assets::HighlightColor);
    InfoLabel->OnMouseMove = backgroundMove;
    Info2Label = AddInfoLabel("Info2Label", 200, 201, Ui::clWhite);
    Info2Label->OnMouseMove = backgroundMove;

    // The winking portrait shows the standard arrow on the strips that the
    // zone above it leaves uncovered.
    BlinkImage = Add<Ui::TImage>("BlinkImage");
    BlinkImage->SetBounds(320, 221, 168, 168);
    BlinkImage->SetAutoSize(true);
    BlinkImage->Picture().SetGraphic(Assets::AboutBlink());
    BlinkImage->Hide();

    BlinkLabel = Add<Ui::TLabel>("BlinkLabel");
    // Inside the image's 320..488 by 221..389 box, this zone covers 328..481 by 224..385, leaving
    // strips of 8 px on the left, 7 px on the right, 3 px at the top and 4 px at the bottom.
    BlinkLabel->SetBounds(328, 224, 153, 161);
    BlinkLabel->SetTransparent(true);
    BlinkLabel->SetCursor(Assets::kOwnCursor);
    BlinkLabel->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState shift, int x, int y) {
        BlinkLabelMouseMove(sender, shift, x, y);
    };

    OnCreate = [this](Ui::TComponent* sender) { FormCreate(sender); };
    OnCloseQuery = [this](Ui::TComponent* sender, bool& canClose) {
        FormCloseQuery(sender, canClose);
    };
}

Ui::TLabel* TAboutForm::AddInfoLabel(const char* name, int top, int height, Ui::TColor color) {
    auto* label = Add<Ui::TLabel>(name);
    label->SetBounds(16, top, 297, height);
    Assets::StyleStatusLabel(*label, color);
    return label;
}

void TAboutForm::FormCreate(Ui::TComponent* /*Sender*/) {
    Pages::PlaceBesideMenu(*this);
    // Reads the file of whichever menu entry is selected when the page is created.
    const DiscPages::AboutPage page = DiscPages::ReadAboutPage(MainFormUnit::PageFileName());
    // A missing key shows "###ERR" in its label, as it stands.
    InfoLabel->SetCaption(TextConversion::ConvertLineBreaks(page.infoA.text));
    Info2Label->SetCaption(TextConversion::ConvertLineBreaks(page.infoB.text));
    // Readers hear the page by the menu entry that opened it.
    if (const int entry = MainFormUnit::ActiveItem;
        entry >= 1 && entry <= MainFormUnit::kMenuEntries) {
        SetAccessibleName(MainFormUnit::MainForm->MenuLabel(entry)->AccessibleName());
    }
}

void TAboutForm::FormCloseQuery(Ui::TComponent* /*Sender*/, bool& CanClose) {
    CanClose = false;
}

void TAboutForm::BackgroundImageMouseMove(Ui::TComponent* /*Sender*/, Ui::TShiftState /*Shift*/,
                                          int /*X*/, int /*Y*/) {
    // The menu highlight is reset on every move, whether or not the portrait was showing.
    if (BlinkImage->Visible()) {
        BlinkImage->Hide();
    }
    MainFormUnit::MainForm->ResetHighlight();
}

void TAboutForm::BlinkLabelMouseMove(Ui::TComponent* /*Sender*/, Ui::TShiftState /*Shift*/,
                                     int /*X*/, int /*Y*/) {
    // While the portrait shows, further moves inside the zone do nothing, so the highlight is
    // reset only once each time the mouse enters.
    if (BlinkImage->Visible()) {
        return;
    }
    MainFormUnit::MainForm->ResetHighlight();
    BlinkImage->Show();
}

Ui::TForm* CreateAboutPage(Ui::TForm* owner) {
    AboutForm = Ui::TForm::Create<TAboutForm>(owner);
    return AboutForm;
}

}  // namespace AboutFormUnit
