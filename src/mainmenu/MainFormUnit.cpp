#include "mainmenu/MainFormUnit.h"

#include <QKeyEvent>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "assets/BuiltInPictures.h"
#include "assets/MenuStyle.h"
#include "assets/OwnCursor.h"
#include "assets/Palette.h"
#include "assets/Version.h"
#include "content/TextConversion.h"
#include "pictures/CursorFiles.h"
#include "ui/PrivateFonts.h"
#include "ui/TApplication.h"
#include "ui/TScreen.h"

namespace MainFormUnit {

std::array<MenuAction, kMenuEntries + 1> MenuActions;
MenuAction& CurrentAction = MenuActions[0];
int ActiveItem = 0;
int PreviousItem = 0;
std::string ExitComment;
Ui::TForm* CurrentPage = nullptr;
std::string CurrentSection;
std::string CurrentItemFile;
TMainForm* MainForm = nullptr;

const std::array<const char*, 8> kFontFiles = {
    "data\\fonts\\a.fx", "data\\fonts\\b.fx", "data\\fonts\\c.fx", "data\\fonts\\d.fx",
    "data\\fonts\\e.fx", "data\\fonts\\f.fx", "data\\fonts\\g.fx", "data\\fonts\\h.fx"};
const char* const kCursorFile = "data\\cursors\\a.cr";
const char* const kMenuFile = DiscPages::kMenuFile;

namespace {

PageKinds pageKinds;

constexpr int kMenuBoxTop = 48;
constexpr int kMenuLabelTop = 55;
constexpr int kMenuPitch = 33;

bool IsMenuEntry(int number) {
    return number >= 1 && number <= kMenuEntries;
}

}  // namespace

void SetPageKinds(PageKinds kinds) {
    pageKinds = std::move(kinds);
}

TMainForm::TMainForm(Ui::TForm* owner) : Ui::TForm(owner) {
    SetCaption(Assets::kProductName);
    SetColor(Ui::clBlack);
    SetCursor(Assets::kOwnCursor);
    SetClientSize(640, 480);
    BuildControls();
    OnCreate = [this](Ui::TComponent* sender) { FormCreate(sender); };
    OnClose = [this](Ui::TComponent* sender, Ui::TCloseAction& action) {
        FormClose(sender, action);
    };
    OnKeyDown = [this](Ui::TComponent* sender, int& key) { FormKeyDown(sender, key); };
    // Handed back the keyboard, the menu tells readers where its selection is.
    OnKeyboardGiven = [this](Ui::TComponent*) {
        if (const int lit = LitEntry(); lit != 0) {
            SelectByKeyboard(*MenuLabel(lit));
        }
    };
}

Ui::TShape* TMainForm::AddMenuBox(int tag) {
    auto* box = Add<Ui::TShape>(tag < 10 ? "MenuBox0" + std::to_string(tag) : "MenuBox10");
    box->SetBounds(0, kMenuBoxTop + kMenuPitch * (tag - 1), 125, 35);
    box->SetTag(tag);
    Assets::StyleMenuBox(*box);
    box->SetVisible(false);
    menuBoxes_[static_cast<std::size_t>(tag - 1)] = box;
    return box;
}

Ui::TLabel* TMainForm::AddMenuLabel(int tag) {
    auto* label = Add<Ui::TLabel>(tag < 10 ? "MenuLabel0" + std::to_string(tag) : "MenuLabel10");
    label->SetBounds(8, kMenuLabelTop + kMenuPitch * (tag - 1), 107, 23);
    label->SetTag(tag);
    Assets::StyleMenuLabel(*label);
    label->SetAlignment(Ui::TAlignment::taRightJustify);
    label->SetVisible(false);
    label->OnClick = [this](Ui::TComponent* sender) { MenuLabelClick(sender); };
    label->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState shift, int x, int y) {
        MenuLabelMouseMove(sender, shift, x, y);
    };
    menuLabels_[static_cast<std::size_t>(tag - 1)] = label;
    return label;
}

// The design's z-order, back to front: where boxes share their outline on
// the 33-pixel pitch, the lower box is drawn over the upper one.
void TMainForm::BuildControls() {
    BackgroundImage = Add<Ui::TImage>("BackgroundImage");
    BackgroundImage->SetBounds(0, 0, 640, 480);
    BackgroundImage->Picture().SetGraphic(Assets::MainBackground());
    BackgroundImage->SetCursor(Assets::kOwnCursor);
    BackgroundImage->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState shift, int x,
                                          int y) { BackgroundImageMouseMove(sender, shift, x, y); };

    AddMenuBox(1)->SetBrushColor(Ui::clBlack);
    MenuBox(1)->SetVisible(true);
    AddMenuBox(2);
    AddMenuLabel(2);
    for (int tag = 3; tag <= kMenuEntries; ++tag) {
        AddMenuBox(tag);
    }
    AddMenuLabel(1)->SetVisible(true);
    for (int tag = 3; tag <= kMenuEntries; ++tag) {
        AddMenuLabel(tag);
    }

    MainStatusLabel = Add<Ui::TLabel>("MainStatusLabel");
    MainStatusLabel->SetBounds(148, 435, 357, 40);
    Assets::StyleStatusLabel(*MainStatusLabel, Ui::clWhite);
    MainStatusLabel->SetColor(Ui::clNavy);

    ExitButtonImage = Add<Ui::TImage>("ExitButtonImage");
    ExitButtonImage->SetBounds(592, 2, 44, 14);
    ExitButtonImage->SetAutoSize(true);
    ExitButtonImage->Picture().SetGraphic(Assets::ExitButtonLit());
    ExitButtonImage->SetCursor(Assets::kOwnCursor);
    ExitButtonImage->SetVisible(false);

    // An invisible hit area over the exit marking of the background.
    ExitButtonLabel = Add<Ui::TLabel>("ExitButtonLabel");
    ExitButtonLabel->SetBounds(592, 2, 44, 14);
    ExitButtonLabel->SetTransparent(true);
    ExitButtonLabel->SetCursor(Assets::kOwnCursor);
    ExitButtonLabel->SetAccessibleName(QStringLiteral("Exit"));
    ExitButtonLabel->OnClick = [this](Ui::TComponent* sender) { ExitButtonLabelClick(sender); };
    ExitButtonLabel->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState shift, int x,
                                          int y) { ExitButtonLabelMouseMove(sender, shift, x, y); };
}

void TMainForm::FormCreate(Ui::TComponent* /*Sender*/) {
    SetWidth(640);
    SetHeight(480);
    // Integer division toward zero: a screen one pixel narrower than the
    // window still gives 0, three pixels narrower -1. The pages place
    // themselves by these, so they come before the start page.
    SetTop((Ui::Screen().Height() - Height()) / 2);
    SetLeft((Ui::Screen().Width() - Width()) / 2);

    LoadMenus();

    // The start entry is selected through the click handler, as if clicked:
    // with ActiveItem at 0 any start entry counts as a new selection. An
    // error escaping here ends this handler, so fonts and cursor are then
    // not installed.
    MarkActiveBox();
    MainStatusLabel->SetTag(ActiveItem);
    PreviousItem = 0;
    ActiveItem = 0;
    MenuLabelClick(MainStatusLabel);

    for (const char* file : kFontFiles) {
        Ui::PrivateFonts::AddFontFile(file);
    }
    Ui::Screen().SetCursors(Assets::kOwnCursor, Pictures::LoadCursorFromFile(kCursorFile));
}

void TMainForm::FormClose(Ui::TComponent* /*Sender*/, Ui::TCloseAction& /*Action*/) {
    for (const char* file : kFontFiles) {
        Ui::PrivateFonts::RemoveFontFile(file);
    }
}

void TMainForm::LoadMenus() {
    for (int n = 1; n <= kMenuEntries; ++n) {
        const DiscPages::MenuEntry read = DiscPages::ReadMenuEntry(n);
        MenuActions[static_cast<std::size_t>(n)] = {
            read.caption.text, read.action.text, read.parameter.text,
            TextConversion::ConvertLineBreaks(read.comment.text), read.Shown()};
    }
    for (int n = 1; n <= kMenuEntries; ++n) {
        const MenuAction& entry = MenuActions[static_cast<std::size_t>(n)];
        MenuLabel(n)->SetCaption(entry.Caption);
        MenuLabel(n)->SetVisible(entry.Shown);
        MenuBox(n)->SetVisible(entry.Shown);
    }
    const DiscPages::MenuSettings settings = DiscPages::ReadMenuSettings();
    ActiveItem = settings.StartEntry();
    MainStatusLabel->SetCaption(MenuActions[static_cast<std::size_t>(ActiveItem)].Comment);
    ExitComment = settings.exitComment.text;
}

void TMainForm::ResetHighlight() {
    for (Ui::TLabel* label : menuLabels_) {
        label->Font().SetColor(Ui::clWhite);
    }
    MainStatusLabel->SetCaption(MenuActions[static_cast<std::size_t>(ActiveItem)].Comment);
    ExitButtonImage->Hide();
}

void TMainForm::MarkActiveBox() {
    if (IsMenuEntry(ActiveItem)) {
        MenuBox(ActiveItem)->SetBrushColor(Ui::clBlack);
    }
}

void TMainForm::UnmarkActiveBox() {
    if (IsMenuEntry(ActiveItem)) {
        MenuBox(ActiveItem)->SetBrushColor(Assets::BoxColor);
    }
}

void TMainForm::MenuLabelMouseMove(Ui::TComponent* Sender, Ui::TShiftState /*Shift*/, int /*X*/,
                                   int /*Y*/) {
    auto* label = static_cast<Ui::TLabel*>(Sender);
    const int n = label->Tag();
    // The selected entry's caption never turns gold.
    if (n == ActiveItem) {
        ResetHighlight();
        return;
    }
    if (label->Font().Color() != Assets::HighlightColor) {
        ResetHighlight();
        label->Font().SetColor(Assets::HighlightColor);
        MainStatusLabel->SetCaption(MenuActions[static_cast<std::size_t>(n)].Comment);
    }
}

void TMainForm::BackgroundImageMouseMove(Ui::TComponent* /*Sender*/, Ui::TShiftState /*Shift*/,
                                         int /*X*/, int /*Y*/) {
    ResetHighlight();
}

void TMainForm::ExitButtonLabelMouseMove(Ui::TComponent* /*Sender*/, Ui::TShiftState /*Shift*/,
                                         int /*X*/, int /*Y*/) {
    if (ExitButtonImage->Visible()) {
        return;
    }
    ResetHighlight();
    ExitButtonImage->Show();
    MainStatusLabel->SetCaption(ExitComment);
}

void TMainForm::ExitButtonLabelClick(Ui::TComponent* /*Sender*/) {
    Close();
}

void TMainForm::MenuLabelClick(Ui::TComponent* Sender) {
    const int n = Sender->Tag();
    if (n == ActiveItem || n < 0 || n > kMenuEntries) {
        return;
    }
    UnmarkActiveBox();
    PreviousItem = ActiveItem;
    ActiveItem = n;
    MarkActiveBox();
    Ui::Application().ProcessMessages();

    CurrentAction = MenuActions[static_cast<std::size_t>(n)];
    switch (DiscPages::PageOfAction(CurrentAction.Action)) {
        case DiscPages::TPage::About:
            OpenPage(pageKinds.CreateAboutPage);
            break;
        case DiscPages::TPage::List:
            OpenPage(pageKinds.CreateListPage);
            break;
        case DiscPages::TPage::Item:
            OpenItemPage();
            break;
        case DiscPages::TPage::None:
            break;
    }
}

// The keyboard walks the menu as the mouse would: Up and Down light the next
// shown entry through the mouse-move handler, Enter clicks the lit one.
void TMainForm::FormKeyDown(Ui::TComponent* /*Sender*/, int& Key) {
    switch (Key) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int next = NextShownEntry(LitEntry(), Key == Qt::Key_Down ? 1 : -1);
            if (next != 0) {
                MenuLabelMouseMove(MenuLabel(next), 0, 0, 0);
                SelectByKeyboard(*MenuLabel(next));
            }
            break;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (const int lit = LitEntry(); lit != 0 && lit != ActiveItem) {
                MenuLabelClick(MenuLabel(lit));
            }
            break;
        // A page beside the menu that walks its own entries takes the
        // keyboard to the right; it hands it back to the left.
        case Qt::Key_Right:
            if (CurrentPage != nullptr && CurrentPage->OnKeyDown) {
                CurrentPage->GiveKeyboard();
            }
            break;
        default:
            return;
    }
    Key = 0;
}

// The gold entry, or else the selected one, where the walk goes on from;
// 0 when neither is shown.
int TMainForm::LitEntry() const {
    for (int n = 1; n <= kMenuEntries; ++n) {
        if (MenuLabel(n)->Visible() && MenuLabel(n)->Font().Color() == Assets::HighlightColor) {
            return n;
        }
    }
    return IsMenuEntry(ActiveItem) && MenuLabel(ActiveItem)->Visible() ? ActiveItem : 0;
}

// The first shown entry after `from` in the direction of `step`, from the
// end the walk starts at when `from` is 0; 0 at the end of the menu.
int TMainForm::NextShownEntry(int from, int step) const {
    int n = from != 0 ? from + step : (step > 0 ? 1 : kMenuEntries);
    for (; IsMenuEntry(n); n += step) {
        if (MenuLabel(n)->Visible()) {
            return n;
        }
    }
    return 0;
}

// Replaces the page beside the menu. A page that fails while it is being
// made or shown is dropped without a word, and no page is then current.
void TMainForm::OpenPage(const std::function<Ui::TForm*(Ui::TForm*)>& create) {
    delete std::exchange(CurrentPage, nullptr);
    std::unique_ptr<Ui::TForm> page;
    try {
        page.reset(create(this));
        page->Show();
        CurrentPage = page.release();
    } catch (...) {
    }
}

std::string PageFileName() {
    return DiscPages::PageFile(CurrentAction.Parameter);
}

void TMainForm::OpenItemPage() {
    const std::string file = PageFileName();
    const std::optional<std::string> section = DiscPages::ItemSectionOf(file);
    if (!section) {
        // Reported through the standard error box like the list's own
        // index error; the entry stays selected and nothing else happens.
        throw std::out_of_range("List index out of bounds (0)");
    }
    pageKinds.ShowItemPage(this, file, *section);
    AfterItemPage();
}

// The entry selected before the item entry is selected again, which
// rebuilds its page. Without one, the item entry is deselected.
void TMainForm::AfterItemPage() {
    if (PreviousItem != 0) {
        MainStatusLabel->SetTag(PreviousItem);
        MenuLabelClick(MainStatusLabel);
        return;
    }
    UnmarkActiveBox();
    ActiveItem = 0;
    CurrentAction = MenuAction{};
}

}  // namespace MainFormUnit
