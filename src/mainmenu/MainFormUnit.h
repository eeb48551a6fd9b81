#pragma once

#include <array>
#include <functional>
#include <string>

#include "disc/DiscPages.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TShape.h"

namespace MainFormUnit {

// One main-menu entry as read from the menu file.
struct MenuAction {
    std::string Caption;
    std::string Action;
    std::string Parameter;
    // Already converted: "|" has become a line break.
    std::string Comment;
    bool Shown = false;
};

inline constexpr int kMenuEntries = DiscPages::kMenuEntries;

// Entries 1 to 10 are the menu's places; entry 0 is CurrentAction, the copy
// of the selected entry from which the pages learn their content file.
extern std::array<MenuAction, kMenuEntries + 1> MenuActions;
extern MenuAction& CurrentAction;
// The selected entry, 0 for none, and the one selected before it.
extern int ActiveItem;
extern int PreviousItem;
extern std::string ExitComment;
// The about or list page open beside the menu, if any.
extern Ui::TForm* CurrentPage;
// The section the item page shows.
extern std::string CurrentSection;
// The content file whose section CurrentSection the item page shows: the
// selected entry's file when the menu opens the page, the list's own file
// when a list page does (the selected entry may have changed since the
// list was built).
extern std::string CurrentItemFile;

// The content file of the selected entry's page: "data\" followed by its
// parameter.
std::string PageFileName();

// The three page kinds, made by the units that own them. The menu creates
// pages but does not depend on them: the pages depend on the menu's state.
// The item page opens modally on a section of a content file and is gone
// when the call returns.
struct PageKinds {
    std::function<Ui::TForm*(Ui::TForm* owner)> CreateAboutPage;
    std::function<Ui::TForm*(Ui::TForm* owner)> CreateListPage;
    std::function<void(Ui::TForm* owner, const std::string& file, const std::string& section)>
        ShowItemPage;
};
void SetPageKinds(PageKinds kinds);

// The main window: the backdrop of the whole program with the menu column,
// the status line and the exit button.
class TMainForm : public Ui::TForm {
  public:
    explicit TMainForm(Ui::TForm* owner);

    Ui::TImage* BackgroundImage;
    Ui::TLabel* MainStatusLabel;
    Ui::TImage* ExitButtonImage;
    Ui::TLabel* ExitButtonLabel;
    // MenuBox01 to MenuBox10 and MenuLabel01 to MenuLabel10, by Tag.
    Ui::TShape* MenuBox(int tag) const { return menuBoxes_.at(static_cast<std::size_t>(tag - 1)); }
    Ui::TLabel* MenuLabel(int tag) const {
        return menuLabels_.at(static_cast<std::size_t>(tag - 1));
    }

    void FormCreate(Ui::TComponent* Sender);
    void FormClose(Ui::TComponent* Sender, Ui::TCloseAction& Action);

    void LoadMenus();
    void ResetHighlight();
    void MarkActiveBox();
    void UnmarkActiveBox();

    void MenuLabelMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void BackgroundImageMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void ExitButtonLabelMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void ExitButtonLabelClick(Ui::TComponent* Sender);
    void MenuLabelClick(Ui::TComponent* Sender);
    void FormKeyDown(Ui::TComponent* Sender, int& Key);

  private:
    void BuildControls();
    Ui::TShape* AddMenuBox(int tag);
    Ui::TLabel* AddMenuLabel(int tag);
    void OpenPage(const std::function<Ui::TForm*(Ui::TForm*)>& create);
    void OpenItemPage();
    void AfterItemPage();
    int LitEntry() const;
    int NextShownEntry(int from, int step) const;

    std::array<Ui::TShape*, kMenuEntries> menuBoxes_{};
    std::array<Ui::TLabel*, kMenuEntries> menuLabels_{};
};

// Names the main window from before its creation handler runs: the start
// page, created inside that handler, places itself by the main window.
extern TMainForm* MainForm;

// The font files of the disc, registered for the program's run.
extern const std::array<const char*, 8> kFontFiles;
extern const char* const kCursorFile;
extern const char* const kMenuFile;

}  // namespace MainFormUnit
