/*
 * Tests the list page of the main window by driving it with real Qt events. Each test writes a
 * list file to a fixture disc, builds the page from it, and then moves, presses and clicks the
 * mouse through a FormProbe or sends keys with QTest. The ListPage fixture resets the main menu's
 * shared globals, creates a fresh main window and replaces the launcher with one that records file
 * names. Tests then read their results from `launched`, `shownItem`, the shared EntryList and
 * HoverIndex, and the page's labels. Item pages are modal, so clicks that may open one run with a
 * short timer that closes the page and records how it was shown.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "FormProbe.h"
#include "assets/Palette.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/ListFormUnit.h"
#include "shell/SysReq.h"
#include "ui/FontResolver.h"
#include "ui/TScreen.h"

namespace {

using ListFormUnit::EntryList;
using ListFormUnit::EntryNameLess;
using ListFormUnit::TListForm;

constexpr int kPitch = 17;
constexpr int kTop = 56;

// A point on line `line` (from 0) of column A or B, `dy` pixels into it.
QPoint OnA(int line, int dy = 4) {
    return {30, kTop + kPitch * line + dy};
}
QPoint OnB(int line, int dy = 4) {
    // x 270 lies inside column B, whose highlight starts at x 256.
    return {270, kTop + kPitch * line + dy};
}

// Names that sort in the order they are numbered in.
std::string Game(int n) {
    // Numbers below 10 get a leading zero, so Game(5) is "Game 05" and plain string order matches
    // numeric order up to 99.
    return std::string("Game ") + (n < 10 ? "0" : "") + std::to_string(n);
}

// Returns Game 01 to Game count, already sorted; for a count of 0 or less it returns an empty
// vector.
std::vector<std::string> Games(int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) {
        names.push_back(Game(n));
    }
    return names;
}

// Joins names[from] through names[from + count - 1] with "\r", the separator the column captions
// use, and stops at the end of the vector; Lines(names, 19, 19) on 20 names gives just "Game 20",
// and a start past the end gives "".
std::string Lines(const std::vector<std::string>& names, std::size_t from, std::size_t count) {
    std::string text;
    for (std::size_t i = from; i < std::min(names.size(), from + count); ++i) {
        text += (i > from ? "\r" : "") + names[i];
    }
    return text;
}

// A list file: the title section, then one section per name, written last
// name first so that the page has to sort them.
std::string ListFile(const std::vector<std::string>& names, const std::string& body = "") {
    // "[@Main]" holds the title and sorts first, so it becomes entry 0 and never appears in a
    // column; Game(n) therefore ends up as entry n.
    std::string text = "[@Main]\nTitle=Games\n";
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // body follows every section header, so every entry gets the same keys.
        text += "[" + *it + "]\n" + body;
    }
    return text;
}

// What CloseItemPage saw when an item page first became visible.
struct ShownItem {
    Ui::TForm* owner;
    bool modal;
    QPoint at;
    std::string section;
};

// A main window on a disc without a menu file, with a recording launcher,
// and list pages made on the file "data\games.d".
class ListPage : public ::testing::Test {
  protected:
    void SetUp() override {
        // The menu globals persist from one test to the next, so they are reset before the main
        // window is created.
        MainFormUnit::MenuActions = {};
        MainFormUnit::ActiveItem = MainFormUnit::PreviousItem = 0;
        MainFormUnit::CurrentPage = nullptr;
        MainFormUnit::CurrentSection.clear();
        Ui::TForm::Create(nullptr, MainFormUnit::MainForm);
        // Qt drops a move to where the mouse already is: each test starts
        // with the mouse off the page.
        Testing::FormProbe(*MainFormUnit::MainForm).Move({639, 479});
        SysReq::SetLauncher([this](const std::string& program,
                                   const std::vector<std::string>& arguments, const std::string&) {
            // Only the file name of the last argument is kept, or of the program when there are no
            // arguments, so outcomes read "a.txt" however the path is spelled.
            const std::string file = arguments.empty() ? program : arguments.back();
            launched.push_back(std::filesystem::path(file).filename().string());
        });
        // While a click or key is being handled, the timer polls every 5 ms; see
        // ClickClosingItemPages.
        QObject::connect(&itemCloser, &QTimer::timeout, &itemCloser, [this] { CloseItemPage(); });
    }

    void TearDown() override {
        // Deleting the window and unsetting the launcher keep this test's window and recorder from
        // reaching the next test.
        delete MainFormUnit::MainForm;
        MainFormUnit::MainForm = nullptr;
        SysReq::SetLauncher(nullptr);
    }

    TListForm& Open(const std::string& fileText) {
        disc.WriteContent("data/games.d", fileText);
        return OpenWithoutFile();
    }

    TListForm& OpenWithoutFile() {
        // The page takes its file name from the current action's parameter when it is created; the
        // Clicks and ItemPages tests below change the parameter afterwards and expect games.d to
        // still be used.
        MainFormUnit::CurrentAction.Parameter = "games.d";
        return *static_cast<TListForm*>(ListFormUnit::CreateListPage(MainFormUnit::MainForm));
    }

    // Clicks a point with a watch for item pages, which it closes as soon
    // as they show.
    void ClickClosingItemPages(Testing::FormProbe& probe, QPoint point) {
        // ItemForm is cleared first so that CloseItemPage cannot act on a page left over from an
        // earlier click. Item pages are modal, so Click returns only after the timer, firing
        // inside the page's event loop, has closed the page.
        ItemFormUnit::ItemForm = nullptr;
        itemCloser.start(5);
        probe.Click(point);
        // Stopping here ends the watch when no item page was shown.
        itemCloser.stop();
    }

    void CloseItemPage() {
        Ui::TForm* item = ItemFormUnit::ItemForm;
        // Until an item page exists and is shown, each tick returns and the timer keeps running.
        if (item == nullptr || !item->isVisible()) {
            return;
        }
        // Stopped first so that only the first showing is recorded.
        itemCloser.stop();
        // CurrentSection is read while the page is still open, because it names the section the
        // page was opened for.
        shownItem =
            ShownItem{item->Owner(), item->isModal(), item->pos(), MainFormUnit::CurrentSection};
        // The QPointer turns null once the page is deleted, which lets ListClick check that
        // closing the page destroys it.
        itemPage = item;
        item->Close();
    }

    Testing::DiscFixture disc;
    std::vector<std::string> launched;
    QTimer itemCloser;
    // Stays empty unless an item page was seen during this test.
    std::optional<ShownItem> shownItem;
    QPointer<Ui::TForm> itemPage;
};

struct ContentCase {
    const char* name;
    int entries;  // -1: no list file at all
    const char* title;
    // How many names column A shows; column B then shows linesB names starting at names[linesA].
    std::size_t linesA;
    std::size_t linesB;
};

void PrintTo(const ContentCase& row, std::ostream* out) {
    *out << row.name;
}

class ListContent : public ListPage, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ListContent, FillsTitleAndColumns) {
    const ContentCase& row = GetParam();
    const std::vector<std::string> names = Games(std::max(row.entries, 0));
    // With entries set to -1 no file is written at all, and the title reads "###ERR".
    TListForm& page = row.entries < 0 ? OpenWithoutFile() : Open(ListFile(names));
    EXPECT_EQ(page.ListTitle->Caption(), row.title);
    EXPECT_EQ(page.ItemListA->Caption(), Lines(names, 0, row.linesA));
    EXPECT_EQ(page.ItemListB->Caption(), Lines(names, row.linesA, row.linesB));

    Testing::FormProbe probe(page);
    // With no entries, hovering the first line lights nothing.
    probe.Move(OnA(0));
    EXPECT_EQ(page.SelectedLabel->Visible(), row.entries > 0);
}

// Column A holds 19 lines and column B 19 more: entry 20 opens column B, and of 41 entries only
// the first 38 appear.
INSTANTIATE_TEST_SUITE_P(Table, ListContent,
                         ::testing::Values(ContentCase{"NoFile", -1, "###ERR", 0, 0},
                                           ContentCase{"MainAlone", 0, "Games", 0, 0},
                                           ContentCase{"OneColumnFull", 19, "Games", 19, 0},
                                           ContentCase{"TwentiethOpensColumnB", 20, "Games", 19, 1},
                                           ContentCase{"OnlyTheFirst38", 41, "Games", 19, 19}),
                         [](const ::testing::TestParamInfo<ContentCase>& row) {
                             // Each case's name becomes its test name, so names may contain only
                             // letters, digits and underscores.
                             return std::string(row.param.name);
                         });

struct Step {
    QPoint at;
    // A step moves the mouse to `at`, or presses the button there when press is set.
    bool press = false;
};

struct HoverCase {
    const char* name;
    int entries;
    std::vector<Step> steps;
    // The highlighted entry, or nothing for a hidden highlight.
    std::optional<int> entry;
    // The highlight's expected top-left corner.
    QPoint at;
};

// gtest prints a parameter through a matching PrintTo, so failures show the case name rather than
// raw bytes.
void PrintTo(const HoverCase& row, std::ostream* out) {
    *out << row.name;
}

class ListHover : public ListPage, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(ListHover, HighlightsTheLineUnderTheMouse) {
    const HoverCase& row = GetParam();
    TListForm& page = Open(ListFile(Games(row.entries)));
    Testing::FormProbe probe(page);
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
        // The menu's highlight is reset only where the page shows none.
        if (i + 1 == row.steps.size()) {
            // The exit button is shown just before the last step, so its final visibility depends
            // on that step alone: it stays shown where the page lights an entry and is hidden
            // otherwise.
            MainFormUnit::MainForm->ExitButtonImage->Show();
        }
        const Step& step = row.steps[i];
        step.press ? probe.Press(step.at) : probe.Move(step.at);
    }
    EXPECT_EQ(page.SelectedLabel->Visible(), row.entry.has_value());
    EXPECT_EQ(MainFormUnit::MainForm->ExitButtonImage->Visible(), row.entry.has_value());
    if (row.entry) {
        // HoverIndex counts from entry 0, which is @Main, so Game(n) has index n.
        EXPECT_EQ(ListFormUnit::HoverIndex, *row.entry);
        EXPECT_EQ(page.SelectedLabel->Caption(), Game(*row.entry));
        EXPECT_EQ(page.SelectedLabel->BoundsRect().topLeft(), row.at);
        EXPECT_EQ(page.SelectedLabel->Height(), kPitch);
    }
    // Releases the button held in the pressed cases, at the last position.
    probe.Release(row.steps.back().at);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListHover,
    ::testing::Values(
        HoverCase{"FirstLine", 30, {{OnA(0, 0)}}, 1, {16, 56}},
        HoverCase{"LastPixelOfALine", 30, {{OnA(2, 16)}}, 3, {16, 90}},
        HoverCase{"FirstPixelOfTheNext", 30, {{OnA(2, 17)}}, 4, {16, 107}},
        HoverCase{"LastLineOfColumnA", 30, {{OnA(18, 14)}}, 19, {16, 362}},
        HoverCase{"FifthLineOfColumnB", 30, {{OnB(4)}}, 24, {256, 124}},
        HoverCase{"FromLineToLine", 30, {{OnA(0)}, {OnB(1)}}, 21, {256, 73}},
        HoverCase{"BelowTheLastLine", 3, {{OnA(0)}, {OnA(3)}}, std::nullopt, {}},
        HoverCase{"EmptyColumnB", 19, {{OnA(0)}, {OnB(0)}}, std::nullopt, {}},
        HoverCase{"Background", 30, {{OnA(0)}, {{250, 200}}}, std::nullopt, {}},
        // Held above a column, the mouse stays on its first line.
        HoverCase{"CapturedAboveColumnA", 3, {{OnA(10), true}, {{30, 20}}}, 1, {16, 56}},
        HoverCase{"CapturedAboveColumnB", 25, {{OnB(10), true}, {{270, 20}}}, 20, {256, 56}},
        // Pressed beside the highlight's text, the column itself holds the
        // mouse; below it, the column's last line stays lit.
        HoverCase{"CapturedBelowColumnB", 45, {{{480, 111}, true}, {{480, 395}}}, 38, {256, 362}}),
    [](const ::testing::TestParamInfo<HoverCase>& row) { return std::string(row.param.name); });

struct SortCase {
    const char* name;
    std::vector<std::string> names;
    std::vector<std::string> sorted;
};

void PrintTo(const SortCase& row, std::ostream* out) {
    *out << row.name;
}

class ListSorting : public ::testing::TestWithParam<SortCase> {};

TEST_P(ListSorting, OrdersTheWholeNames) {
    std::vector<std::string> names = GetParam().names;
    // EntryNameLess is passed straight to std::sort as its ordering.
    std::sort(names.begin(), names.end(), EntryNameLess);
    EXPECT_EQ(names, GetParam().sorted);
}

// "@Main" comes before even digits. "10" precedes "9 lives" because the first digits, 1 and 9,
// decide. "Doom 2" precedes "Doom II" because the digit 2 comes before the letter I. Between "coa"
// and "co-zy" the letters a and z decide, and between "dona" and "don't" the letters a and t.
INSTANTIATE_TEST_SUITE_P(
    Table, ListSorting,
    ::testing::Values(
        SortCase{"MainFirst", {"zeta", "1st", "@Main", "Alpha"}, {"@Main", "1st", "Alpha", "zeta"}},
        SortCase{"CaseIgnored",
                 {"cherry", "Banana", "apple", "BANANAS"},
                 {"apple", "Banana", "BANANAS", "cherry"}},
        SortCase{"DigitsBeforeLettersDigitByDigit",
                 {"b", "9 lives", "a", "10"},
                 {"10", "9 lives", "a", "b"}},
        SortCase{"WholeNameCounts", {"Doom II", "Doom", "Doom 2"}, {"Doom", "Doom 2", "Doom II"}},
        // Windows-1251: "Яблоко", "арбуз", "Бизон"; Latin letters come first.
        SortCase{
            "Russian",
            {"\xDF\xE1\xEB\xEE\xEA\xEE", "\xE0\xF0\xE1\xF3\xE7", "Zork", "\xC1\xE8\xE7\xEE\xED"},
            {"Zork", "\xE0\xF0\xE1\xF3\xE7", "\xC1\xE8\xE7\xEE\xED", "\xDF\xE1\xEB\xEE\xEA\xEE"}},
        SortCase{"HyphensAndApostrophesWeighLeast",
                 {"co-zy", "coa", "don't", "dona"},
                 {"coa", "co-zy", "dona", "don't"}}),
    [](const ::testing::TestParamInfo<SortCase>& row) { return std::string(row.param.name); });

TEST(SortingTies, NamesDifferingInCaseAloneAreEqual) {
    // Names that differ only in case compare equal in either order, so std::sort may leave them in
    // either order.
    EXPECT_FALSE(EntryNameLess("DOOM", "doom"));
    EXPECT_FALSE(EntryNameLess("doom", "DOOM"));
}

TEST_F(ListPage, SortsTheFileBeforeFillingTheColumns) {
    // The sections come unsorted with @Main in the middle; EntryList puts @Main first, and column
    // A lists the rest without it.
    TListForm& page = Open("[zeta]\n[Alpha]\n[@Main]\nTitle=T\n[beta]\n[1st]\n");
    EXPECT_EQ(EntryList, (std::vector<std::string>{"@Main", "1st", "Alpha", "beta", "zeta"}));
    EXPECT_EQ(page.ItemListA->Caption(), "1st\rAlpha\rbeta\rzeta");
}

struct ClickCase {
    const char* name;
    const char* keys;
    // "launch <file>" or "item <section>".
    const char* outcome;
};

void PrintTo(const ClickCase& row, std::ostream* out) {
    *out << row.name;
}

class ListClick : public ListPage, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ListClick, HandsACommandOverOrOpensTheItemPage) {
    disc.Write("a.txt", "a");
    disc.Write("b.txt", "b");
    // keys become the lines of the Game section; a.txt and b.txt exist on the disc for the
    // commands to name.
    TListForm& page = Open("[@Main]\nTitle=T\n[Game]\n" + std::string(GetParam().keys));
    Testing::FormProbe probe(page);
    // The mouse moves first so that the line is lit before the click.
    probe.Move(OnA(0));
    ClickClosingItemPages(probe, OnA(0));

    std::vector<std::string> outcomes;
    for (const std::string& file : launched) {
        outcomes.push_back("launch " + file);
    }
    if (shownItem) {
        outcomes.push_back("item " + shownItem->section);
        EXPECT_EQ(shownItem->owner, &page);
        EXPECT_TRUE(shownItem->modal);
        // The expected position centres a 500 by 400 box on the screen.
        EXPECT_EQ(shownItem->at,
                  QPoint((Ui::Screen().Width() - 500) / 2, (Ui::Screen().Height() - 400) / 2));
        // The item page was closed by CloseItemPage, and that also destroyed it.
        EXPECT_TRUE(itemPage.isNull());
    }
    EXPECT_EQ(outcomes, std::vector<std::string>{GetParam().outcome});
    EXPECT_TRUE(page.SelectedLabel->Visible());
}

// ActionC picks ActionA for 1 and ActionB for 2, also when written in hex; if the chosen command
// is missing, "###ERR" is launched. Any other value, or no ActionC at all, opens the item page for
// the section instead.
INSTANTIATE_TEST_SUITE_P(
    Table, ListClick,
    ::testing::Values(ClickCase{"One", "ActionC=1\nActionA=a.txt\nActionB=b.txt\n", "launch a.txt"},
                      ClickCase{"Two", "ActionC=2\nActionA=a.txt\nActionB=b.txt\n", "launch b.txt"},
                      ClickCase{"TwoInHex", "ActionC=0x2\nActionA=a.txt\nActionB=b.txt\n",
                                "launch b.txt"},
                      ClickCase{"OneWithoutCommand", "ActionC=1\nActionB=b.txt\n", "launch ###ERR"},
                      ClickCase{"PrintIsAFileName", "ActionC=1\nActionA=print\n", "launch print"},
                      ClickCase{"Missing", "ActionA=a.txt\n", "item Game"},
                      ClickCase{"Zero", "ActionC=0\nActionA=a.txt\n", "item Game"},
                      ClickCase{"Three", "ActionC=3\nActionA=a.txt\n", "item Game"},
                      ClickCase{"NotANumber", "ActionC=one\nActionA=a.txt\n", "item Game"}),
    [](const ::testing::TestParamInfo<ClickCase>& row) { return std::string(row.param.name); });

struct ListKeyCase {
    const char* name;
    int entries;
    std::vector<Qt::Key> keys;
    // The lit entry, or nothing for a hidden highlight.
    std::optional<int> entry;
    QPoint at;
};

void PrintTo(const ListKeyCase& row, std::ostream* out) {
    *out << row.name;
}

class ListKeys : public ListPage, public ::testing::WithParamInterface<ListKeyCase> {};

TEST_P(ListKeys, LightTheEntryAsTheMouseWould) {
    const ListKeyCase& row = GetParam();
    TListForm& page = Open(ListFile(Games(row.entries)));
    for (Qt::Key key : row.keys) {
        // Keys go straight to the page, with no mouse involved.
        QTest::keyClick(&page, key);
    }
    EXPECT_EQ(page.SelectedLabel->Visible(), row.entry.has_value());
    if (row.entry) {
        EXPECT_EQ(ListFormUnit::HoverIndex, *row.entry);
        EXPECT_EQ(page.SelectedLabel->Caption(), Game(*row.entry));
        EXPECT_EQ(page.SelectedLabel->BoundsRect().topLeft(), row.at);
    }
}

constexpr Qt::Key kDown = Qt::Key_Down;
constexpr Qt::Key kUp = Qt::Key_Up;
constexpr Qt::Key kLeft = Qt::Key_Left;
constexpr Qt::Key kRight = Qt::Key_Right;

INSTANTIATE_TEST_SUITE_P(
    Table, ListKeys,
    ::testing::Values(
        ListKeyCase{"DownLightsTheFirst", 30, {kDown}, 1, {16, 56}},
        ListKeyCase{"UpLightsTheFirst", 30, {kUp}, 1, {16, 56}},
        ListKeyCase{"DownMovesALine", 30, {kDown, kDown, kDown}, 3, {16, 90}},
        ListKeyCase{"UpStopsAtTheTop", 30, {kDown, kDown, kUp, kUp}, 1, {16, 56}},
        ListKeyCase{"DownStopsAtTheColumnEnd", 45, std::vector<Qt::Key>(21, kDown), 19, {16, 362}},
        ListKeyCase{"DownStopsAtTheLastEntry", 3, {kDown, kDown, kDown, kDown}, 3, {16, 90}},
        ListKeyCase{"RightToTheSameLine", 30, {kDown, kDown, kRight}, 21, {256, 73}},
        ListKeyCase{"RightToTheLastOfAShortColumn",
                    {22},
                    {kDown, kDown, kDown, kDown, kDown, kRight},
                    22,
                    {256, 90}},
        ListKeyCase{"RightWithColumnBEmpty", 19, {kDown, kRight}, 1, {16, 56}},
        ListKeyCase{"RightStopsInColumnB", 30, {kDown, kRight, kRight}, 20, {256, 56}},
        ListKeyCase{"UpStopsAtTheTopOfColumnB", 45, {kDown, kRight, kUp}, 20, {256, 56}},
        ListKeyCase{"LeftBackToTheSameLine", 30, {kDown, kDown, kRight, kLeft}, 2, {16, 73}},
        ListKeyCase{"LeftOutOfColumnAPutsOutTheLight", 30, {kDown, kLeft}, std::nullopt, {}},
        ListKeyCase{"NothingToLight", 0, {kDown, kRight}, std::nullopt, {}},
        ListKeyCase{"LeftWithNothingLitLightsNothing", 30, {kLeft}, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<ListKeyCase>& row) { return std::string(row.param.name); });

TEST_F(ListPage, KeysLightWhereTheMouseLeftOff) {
    TListForm& page = Open(ListFile(Games(30)));
    Testing::FormProbe probe(page);
    // OnB(4) lights entry 24, so Down goes on to 25; the background then puts the light out, and
    // Down starts again at 1.
    probe.Move(OnB(4));
    QTest::keyClick(&page, Qt::Key_Down);
    EXPECT_EQ(ListFormUnit::HoverIndex, 25);
    probe.Move({250, 200});
    QTest::keyClick(&page, Qt::Key_Down);
    EXPECT_EQ(ListFormUnit::HoverIndex, 1);
}

TEST_F(ListPage, ReturnClicksTheLitEntry) {
    disc.Write("a.txt", "a");
    TListForm& page = Open("[@Main]\nTitle=T\n[Game]\nActionC=1\nActionA=a.txt\n[Other]\n");
    QTest::keyClick(&page, Qt::Key_Return);  // nothing lit yet
    EXPECT_TRUE(launched.empty());
    // Game sorts before Other, so the first Down lights Game.
    QTest::keyClick(&page, Qt::Key_Down);
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_EQ(launched, std::vector<std::string>{"a.txt"});

    // The same watch as ClickClosingItemPages, here around the keypad Enter key, which opens
    // Other's item page.
    ItemFormUnit::ItemForm = nullptr;
    itemCloser.start(5);
    QTest::keyClick(&page, Qt::Key_Down);
    QTest::keyClick(&page, Qt::Key_Enter);
    itemCloser.stop();
    ASSERT_TRUE(shownItem);
    EXPECT_EQ(shownItem->section, "Other");
    EXPECT_EQ(shownItem->owner, &page);
    EXPECT_TRUE(page.SelectedLabel->Visible());
}

TEST_F(ListPage, ClicksReadTheFileThePageWasBuiltFrom) {
    // other.d gives Game a different command, so launching b.txt would show that the click read
    // the changed parameter.
    disc.WriteContent("data/other.d", "[Game]\nActionC=2\nActionB=b.txt\n");
    TListForm& page = Open("[@Main]\n[Game]\nActionC=1\nActionA=a.txt\n");
    // An entry whose action opens nothing was chosen meanwhile.
    MainFormUnit::CurrentAction.Parameter = "other.d";
    Testing::FormProbe probe(page);
    probe.Move(OnA(0));
    probe.Click(OnA(0));
    EXPECT_EQ(launched, std::vector<std::string>{"a.txt"});
}

TEST_F(ListPage, ItemPagesReadTheFileThePageWasBuiltFrom) {
    TListForm& page = Open("[@Main]\n[Game]\nTitleA=x\n");
    MainFormUnit::CurrentAction.Parameter = "other.d";
    Testing::FormProbe probe(page);
    probe.Move(OnA(0));
    ClickClosingItemPages(probe, OnA(0));
    // The click records the section and the item file, written with a backslash.
    EXPECT_EQ(MainFormUnit::CurrentSection, "Game");
    EXPECT_EQ(MainFormUnit::CurrentItemFile, "data\\games.d");
}

TEST_F(ListPage, RefusesToClose) {
    TListForm& page = Open(ListFile(Games(3)));
    Testing::FormProbe probe(page);
    // Both Qt's close and the form's Close are tried; EntryList still holds @Main plus the 3
    // entries.
    page.close();
    page.Close();
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(EntryList.size(), 4u);
}

TEST_F(ListPage, ReleasesItsEntriesWhenDestroyed) {
    // Deleting the page empties the shared EntryList and clears ListForm.
    delete &Open(ListFile(Games(3)));
    EXPECT_TRUE(EntryList.empty());
    EXPECT_EQ(ListFormUnit::ListForm, nullptr);
}

QRgb Rgb(Ui::TColor color) {
    return Ui::ToQColor(color).rgb();
}

// The rows of a region that hold pixels of exactly one colour.
std::vector<int> InkRows(const QImage& image, const QRect& region, QRgb ink) {
    // A row counts as soon as one pixel matches; rows come back in ascending order.
    std::vector<int> rows;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (image.pixel(x, y) == ink) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

// Whatever face stands in for the columns' one, their lines stay on the
// 17-pixel pitch that the hover test and the highlight use.
class ListPixels : public ListPage, public ::testing::WithParamInterface<const char*> {};

TEST_P(ListPixels, GoldHighlightCoversTheHoveredLineExactly) {
    std::vector<std::string> names = Games(12);
    names[10] = "Kilo Game";
    TListForm& page = Open(ListFile(names));
    if (GetParam() != nullptr) {
        // Both the column and the highlight get the face, so their glyphs line up.
        for (Ui::TLabel* label : {page.ItemListA, page.SelectedLabel}) {
            label->Font().SetName(GetParam());
        }
    }
    Testing::FormProbe probe(page);
    const QImage before = probe.Grab();
    probe.Move(OnA(10));
    const QImage after = probe.Grab();
    // The hovered line starts at x 16 and y 56 + 170 = 226 and is 17 pixels high.
    const QRect line(16, kTop + 10 * kPitch, page.SelectedLabel->Width(), kPitch);
    ASSERT_EQ(page.SelectedLabel->BoundsRect(), line);

    const std::vector<int> white = InkRows(before, line, Rgb(Ui::clWhite));
    ASSERT_FALSE(white.empty());
    // Every pixel that was white turns highlight gold and no other pixel does, so the highlight
    // repaints the text in place.
    EXPECT_EQ(InkRows(after, line, Rgb(Assets::HighlightColor)), white);
    for (int y = line.top(); y <= line.bottom(); ++y) {
        for (int x = line.left(); x <= line.right(); ++x) {
            const bool wasWhite = before.pixel(x, y) == Rgb(Ui::clWhite);
            ASSERT_EQ(after.pixel(x, y) == Rgb(Assets::HighlightColor), wasWhite) << x << "," << y;
        }
    }
    // The lines around it stay as they were.
    for (int other : {9, 11}) {
        // 233 is the width of the column.
        const QRect around(16, kTop + other * kPitch, 233, kPitch);
        EXPECT_EQ(after.copy(around), before.copy(around)) << other;
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, ListPixels, ::testing::Values(nullptr, "DejaVu Sans"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             // The null face keeps the page's own font and is named "AsDesigned".
                             return std::string(row.param ? "DejaVuSans" : "AsDesigned");
                         });

TEST_F(ListPage, LongNameIsCutInTheColumnAndWholeInTheHighlight) {
    const std::string longName(60, 'W');
    TListForm& page = Open(ListFile({longName}));
    Testing::FormProbe probe(page);
    // Spans x 249 to 499, from the right edge of the 233-pixel column up to x 500.
    const QRect beyondColumn(16 + 233, kTop, 500 - 16 - 233, kPitch);
    // No white ink beyond the column: its text is cut at the column's edge.
    EXPECT_TRUE(InkRows(probe.Grab(), beyondColumn, Rgb(Ui::clWhite)).empty());

    probe.Move(OnA(0));
    EXPECT_EQ(page.SelectedLabel->Caption(), longName);
    // The highlight grows wider than the column to show the whole name, but keeps the line pitch
    // as its height.
    EXPECT_GT(page.SelectedLabel->Width(), 233);
    EXPECT_EQ(page.SelectedLabel->Height(), kPitch);
    EXPECT_FALSE(InkRows(probe.Grab(), beyondColumn, Rgb(Assets::HighlightColor)).empty());
}

}  // namespace
