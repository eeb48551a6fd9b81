#include "pages/ListFormUnit.h"

#include <QCollator>
#include <QKeyEvent>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstddef>

#include "assets/BuiltInPictures.h"
#include "assets/FontFaces.h"
#include "assets/OwnCursor.h"
#include "assets/PageWindow.h"
#include "assets/Palette.h"
#include "disc/DiscPages.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/PagePlacement.h"
#include "shell/SysReq.h"
#include "ui/TextDecoder.h"

namespace ListFormUnit {

using Assets::AddPageBackground;
using Assets::SetupPageWindow;
using Pages::PlaceBesideMenu;

TListForm* ListForm = nullptr;
std::vector<std::string> EntryList;
int HoverIndex = 0;

namespace {

constexpr int kColumnFontHeight = -15;
constexpr int kColumnTop = 56;
constexpr int kColumnALeft = 16;
constexpr int kColumnBLeft = 256;

// A column line is the font's character height plus two pixels of leading.
constexpr int LinePitch(int fontHeight) {
    return 2 - fontHeight;
}

// ICU's C locale compares code points, which puts digits before "@" and
// capitals before small letters; a real locale is needed for the order.
QLocale CollationLocale() {
    const QLocale user;
    return user.language() == QLocale::C ? QLocale(QLocale::English) : user;
}

const QCollator& EntryCollator() {
    static const QCollator collator = [] {
        QCollator made(CollationLocale());
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setIgnorePunctuation(false);
        made.setNumericMode(false);
        return made;
    }();
    return collator;
}

QString WithoutHyphensAndApostrophes(QString name) {
    name.remove(QLatin1Char('-'));
    name.remove(QLatin1Char('\''));
    return name;
}

// The indexes of a column's entries, first to first + 18, as far as they
// exist.
struct TColumnRange {
    std::size_t begin;
    std::size_t end;
};

TColumnRange ColumnRange(const std::vector<std::string>& entries, int first) {
    const auto begin = static_cast<std::size_t>(first);
    return {begin, std::max(begin, std::min(entries.size(), begin + kLinesPerColumn))};
}

// The column's entries, one a line.
std::string ColumnText(const std::vector<std::string>& entries, int first) {
    std::string text;
    const auto [begin, end] = ColumnRange(entries, first);
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) {
            text += '\r';
        }
        text += entries[i];
    }
    return text;
}

void SetColumnFont(Ui::TFont& font, Ui::TColor color) {
    font.SetName(Assets::kPragmaticaCondFace);
    font.SetHeight(kColumnFontHeight);
    font.SetBold(true);
    font.SetCharset(Ui::TFontCharset::Ansi);
    font.SetColor(color);
}

}  // namespace

bool EntryNameLess(std::string_view left, std::string_view right) {
    const QCollator& collator = EntryCollator();
    const QString l = Ui::DecodeText(left);
    const QString r = Ui::DecodeText(right);
    const int main =
        collator.compare(WithoutHyphensAndApostrophes(l), WithoutHyphensAndApostrophes(r));
    return main != 0 ? main < 0 : collator.compare(l, r) < 0;
}

TListForm::TListForm(Ui::TForm* owner) : Ui::TForm(owner) {
    SetCaption("ListForm");
    SetupPageWindow(*this);
    BuildControls();
    OnCreate = [this](Ui::TComponent* sender) { FormCreate(sender); };
    OnCloseQuery = [this](Ui::TComponent* sender, bool& canClose) {
        FormCloseQuery(sender, canClose);
    };
    OnClose = [this](Ui::TComponent* sender, Ui::TCloseAction& action) {
        FormClose(sender, action);
    };
    OnKeyDown = [this](Ui::TComponent* sender, int& key) { FormKeyDown(sender, key); };
    OnKeyboardGiven = [this](Ui::TComponent*) { TakeKeyboard(); };
}

// Close is always refused, so the page's list goes when the page does.
TListForm::~TListForm() {
    if (ListForm == this) {
        std::vector<std::string>().swap(EntryList);
        ListForm = nullptr;
    }
}

Ui::TLabel* TListForm::AddColumn(std::string name, int left) {
    auto* column = Add<Ui::TLabel>(std::move(name));
    column->SetBounds(left, kColumnTop, 233, 321);
    SetColumnFont(column->Font(), Ui::clWhite);
    column->SetRowPitch(LinePitch(kColumnFontHeight));
    column->SetTransparent(true);
    column->SetCursor(Assets::kOwnCursor);
    return column;
}

// Back to front as designed: the highlight lies over both columns.
void TListForm::BuildControls() {
    BackgroundImage = AddPageBackground(*this, Assets::ListBackground());
    BackgroundImage->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState shift, int x,
                                          int y) { BackgroundImageMouseMove(sender, shift, x, y); };

    ListTitle = Add<Ui::TLabel>("ListTitle");
    ListTitle->SetBounds(16, 0, 377, 41);
    ListTitle->Font().SetName(Assets::kRubricaFace);
    ListTitle->Font().SetHeight(-37);
    ListTitle->Font().SetBold(true);
    ListTitle->Font().SetCharset(Ui::TFontCharset::Russian);
    ListTitle->Font().SetColor(Assets::HighlightColor);
    ListTitle->SetTransparent(true);
    ListTitle->SetCursor(Assets::kOwnCursor);
    ListTitle->SetCaption("ListTitle");

    ItemListB = AddColumn("ItemListB", kColumnBLeft);
    ItemListB->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState shift, int x, int y) {
        ItemListBMouseMove(sender, shift, x, y);
    };
    ItemListA = AddColumn("ItemListA", kColumnALeft);
    ItemListA->OnMouseMove = [this](Ui::TComponent* sender, Ui::TShiftState shift, int x, int y) {
        ItemListAMouseMove(sender, shift, x, y);
    };

    // Sizes itself to its text, but on the columns' pitch, so that it never
    // reaches over the next line.
    SelectedLabel = Add<Ui::TLabel>("SelectedLabel");
    SelectedLabel->SetBounds(kColumnALeft, kColumnTop, 65, 17);
    SetColumnFont(SelectedLabel->Font(), Assets::HighlightColor);
    SelectedLabel->SetRowPitch(LinePitch(kColumnFontHeight));
    SelectedLabel->SetTransparent(true);
    SelectedLabel->SetAutoSize(true);
    SelectedLabel->SetCaption("Some Item");
    SelectedLabel->SetCursor(Assets::kOwnCursor);
    SelectedLabel->SetVisible(false);
    SelectedLabel->OnClick = [this](Ui::TComponent* sender) { SelectedLabelClick(sender); };
    // Readers are told of every entry in the columns: the lit one is among
    // them.
    SelectedLabel->SetAccessibleIgnored(true);
    TellReadersOfEntries(*ItemListA, kFirstIndexA);
    TellReadersOfEntries(*ItemListB, kFirstIndexB);
}

// A reader presses an entry as the keyboard does: lit, then clicked.
void TListForm::TellReadersOfEntries(Ui::TLabel& column, int firstIndex) {
    column.AccessibleParts = [this, &column, firstIndex] {
        return ColumnParts(column, firstIndex);
    };
    column.PressAccessiblePart = [this, firstIndex](int part) {
        HoverEntry(firstIndex + part);
        ClickControl(*SelectedLabel);
    };
}

// The column's entries, each on its line, named as the column draws them.
std::vector<Ui::TControl::TAccessiblePart> TListForm::ColumnParts(const Ui::TLabel& column,
                                                                  int firstIndex) const {
    std::vector<Ui::TControl::TAccessiblePart> parts;
    const int pitch = LinePitch(column.Font().Height());
    const auto [begin, end] = ColumnRange(EntryList, firstIndex);
    for (std::size_t index = begin; index < end; ++index) {
        const int line = static_cast<int>(index - begin);
        parts.push_back(
            {Ui::ReadableText(EntryList[index], column.Font().Charset(), column.Font().Name()),
             QRect(0, pitch * line, column.Width(), pitch)});
    }
    return parts;
}

void TListForm::FormCreate(Ui::TComponent* /*Sender*/) {
    PlaceBesideMenu(*this);
    listFile_ = MainFormUnit::PageFileName();
    DiscPages::ListPage page = DiscPages::ReadListPage(listFile_, EntryNameLess);
    ListTitle->SetCaption(page.title.text);
    SetAccessibleName(ListTitle->AccessibleName());

    EntryList = std::move(page.entries);
    ItemListA->SetCaption(ColumnText(EntryList, kFirstIndexA));
    ItemListB->SetCaption(ColumnText(EntryList, kFirstIndexB));
}

void TListForm::FormCloseQuery(Ui::TComponent* /*Sender*/, bool& CanClose) {
    CanClose = false;
}

void TListForm::FormClose(Ui::TComponent* /*Sender*/, Ui::TCloseAction& /*Action*/) {
    std::vector<std::string>().swap(EntryList);
}

void TListForm::ItemListAMouseMove(Ui::TComponent* /*Sender*/, Ui::TShiftState /*Shift*/, int /*X*/,
                                   int Y) {
    HoverColumn(*ItemListA, Y, kFirstIndexA);
}

void TListForm::ItemListBMouseMove(Ui::TComponent* /*Sender*/, Ui::TShiftState /*Shift*/, int /*X*/,
                                   int Y) {
    HoverColumn(*ItemListB, Y, kFirstIndexB);
}

// While a press holds the mouse, Y runs beyond the column on either side.
// Truncation toward zero would then reach index 0, "@Main", which is never
// shown, or entries of the other column: the line is kept within the
// column's own nineteen.
void TListForm::HoverColumn(const Ui::TLabel& column, int y, int firstIndex) {
    const int pitch = LinePitch(column.Font().Height());
    const int line = std::clamp(y / pitch, 0, kLinesPerColumn - 1);
    HoverIndex = firstIndex + line;
    if (static_cast<std::size_t>(HoverIndex) >= EntryList.size()) {
        BackgroundImageMouseMove(nullptr, 0, 0, 0);
        return;
    }
    SelectedLabel->SetCaption(EntryList[static_cast<std::size_t>(HoverIndex)]);
    SelectedLabel->SetLeft(column.Left());
    SelectedLabel->SetTop(column.Top() + pitch * line);
    if (!SelectedLabel->Visible()) {
        SelectedLabel->Show();
    }
}

void TListForm::BackgroundImageMouseMove(Ui::TComponent* /*Sender*/, Ui::TShiftState /*Shift*/,
                                         int /*X*/, int /*Y*/) {
    if (SelectedLabel->Visible()) {
        SelectedLabel->Hide();
    }
    MainFormUnit::MainForm->ResetHighlight();
}

void TListForm::SelectedLabelClick(Ui::TComponent* /*Sender*/) {
    const std::string name = EntryList.at(static_cast<std::size_t>(HoverIndex));
    const DiscPages::ListEntry entry = DiscPages::ReadListEntry(listFile_, name);
    if (const DiscPages::Value* command = entry.Command()) {
        SysReq::RunProgram(command->text);
    } else {
        ItemFormUnit::ShowItemPage(this, listFile_, name);
    }
}

// While the page has the keyboard, the arrows light entries as the mouse
// would, Up and Down within a column, Left and Right across to the same
// line of the other one, and Enter clicks the lit entry. Left out of column
// A hands the keyboard back to the menu.
void TListForm::FormKeyDown(Ui::TComponent* /*Sender*/, int& Key) {
    const int count =
        static_cast<int>(std::min(EntryList.size(), std::size_t{kFirstIndexB + kLinesPerColumn}));
    const bool lit = SelectedLabel->Visible();
    const bool inB = lit && HoverIndex >= kFirstIndexB;
    const int first = inB ? kFirstIndexB : kFirstIndexA;
    int next = -1;
    switch (Key) {
        case Qt::Key_Down:
            next = !lit                                       ? kFirstIndexA
                   : HoverIndex + 1 < first + kLinesPerColumn ? HoverIndex + 1
                                                              : -1;
            break;
        case Qt::Key_Up:
            next = !lit ? kFirstIndexA : HoverIndex > first ? HoverIndex - 1 : -1;
            break;
        case Qt::Key_Right:
            next = !lit  ? kFirstIndexA
                   : inB ? -1
                         : std::min(HoverIndex + kLinesPerColumn, count - 1);
            if (next >= 0 && next < kFirstIndexB) {
                next = -1;
            }
            break;
        case Qt::Key_Left:
            if (!inB) {
                HandKeyboardBack();
                Key = 0;
                return;
            }
            next = HoverIndex - kLinesPerColumn;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (lit) {
                SelectedLabelClick(SelectedLabel);
            }
            Key = 0;
            return;
        default:
            return;
    }
    if (next >= kFirstIndexA && next < count) {
        HoverEntry(next);
        TakeKeyboard();
    }
    Key = 0;
}

// Given the keyboard, the page lights its first entry unless one is lit,
// and tells readers which.
void TListForm::TakeKeyboard() {
    if (!SelectedLabel->Visible() && EntryList.size() > static_cast<std::size_t>(kFirstIndexA)) {
        HoverEntry(kFirstIndexA);
    }
    if (SelectedLabel->Visible()) {
        const TEntryPlace place = PlaceOf(HoverIndex);
        SelectByKeyboard(place.column, place.line);
    }
}

// The keyboard goes back to the menu, and the entry it lit here goes out,
// so that one entry is lit where Enter acts.
void TListForm::HandKeyboardBack() {
    SelectedLabel->Hide();
    DropKeyboardSelection();
    MainFormUnit::MainForm->GiveKeyboard();
}

// Lights an entry through the mouse's own path, at the top of its line.
void TListForm::HoverEntry(int index) {
    const TEntryPlace place = PlaceOf(index);
    HoverColumn(place.column, LinePitch(place.column.Font().Height()) * place.line,
                index - place.line);
}

TListForm::TEntryPlace TListForm::PlaceOf(int index) const {
    const bool inB = index >= kFirstIndexB;
    return {inB ? *ItemListB : *ItemListA, index - (inB ? kFirstIndexB : kFirstIndexA)};
}

Ui::TForm* CreateListPage(Ui::TForm* owner) {
    return Ui::TForm::Create(owner, ListForm);
}

}  // namespace ListFormUnit
