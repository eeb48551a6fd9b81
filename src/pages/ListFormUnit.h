#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "disc/DiscPages.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

namespace ListFormUnit {

// The list page beside the menu: up to 38 entries of a list file in two
// columns, the entry under the mouse drawn over in gold.
class TListForm : public Ui::TForm {
  public:
    explicit TListForm(Ui::TForm* owner);
    ~TListForm() override;

    Ui::TImage* BackgroundImage;
    Ui::TLabel* ListTitle;
    Ui::TLabel* ItemListB;
    Ui::TLabel* ItemListA;
    Ui::TLabel* SelectedLabel;

    void FormCreate(Ui::TComponent* Sender);
    void FormCloseQuery(Ui::TComponent* Sender, bool& CanClose);
    void FormClose(Ui::TComponent* Sender, Ui::TCloseAction& Action);

    void ItemListAMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void ItemListBMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void BackgroundImageMouseMove(Ui::TComponent* Sender, Ui::TShiftState Shift, int X, int Y);
    void SelectedLabelClick(Ui::TComponent* Sender);
    void FormKeyDown(Ui::TComponent* Sender, int& Key);

  private:
    void BuildControls();
    Ui::TLabel* AddColumn(std::string name, int left);
    void HoverColumn(const Ui::TLabel& column, int y, int firstIndex);
    void HoverEntry(int index);
    // The column an entry stands in and its line there.
    struct TEntryPlace {
        Ui::TLabel& column;
        int line;
    };
    TEntryPlace PlaceOf(int index) const;
    std::vector<Ui::TControl::TAccessiblePart> ColumnParts(const Ui::TLabel& column,
                                                           int firstIndex) const;
    void TellReadersOfEntries(Ui::TLabel& column, int firstIndex);
    void TakeKeyboard();
    void HandKeyboardBack();

    // The file the page was built from; clicks read their entry from it
    // even after the menu's current entry has moved on.
    std::string listFile_;
};

extern TListForm* ListForm;

// The page's state: the list file's section names, sorted, and the index of
// the entry under the mouse, meaningful while SelectedLabel is shown.
extern std::vector<std::string> EntryList;
extern int HoverIndex;

// The order of the entries: the whole names, read in the disc's code page,
// compared by the user's locale without regard to letter case, punctuation
// counting, so that "@Main" comes before names that begin with a digit or a
// letter. Hyphens and apostrophes decide only between names that are
// otherwise equal.
bool EntryNameLess(std::string_view left, std::string_view right);

// The entries a list page shows: those at indexes 1 to 19 of the sorted list
// in column A, 20 to 38 in column B. Index 0 is taken for "@Main".
inline constexpr int kLinesPerColumn = DiscPages::kLinesPerColumn;
inline constexpr int kFirstIndexA = 1;
inline constexpr int kFirstIndexB = kFirstIndexA + kLinesPerColumn;

// Makes a list page owned by the given form and records it in ListForm.
Ui::TForm* CreateListPage(Ui::TForm* owner);

}  // namespace ListFormUnit
