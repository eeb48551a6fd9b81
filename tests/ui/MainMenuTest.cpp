/*
 * Drives the main menu window through a fixture that writes a menu file onto a test disc, creates
 * the global MainForm and swaps the three page factories for wrappers that log each page made,
 * where the window stood then and whether a cursor was loaded yet. Each test writes its files,
 * calls Start, then works the form by mouse through FormProbe or by key through QTest. It then
 * checks labels, boxes, the status line, pixels of a grab and the MainFormUnit globals. Those
 * globals and the form outlive a test, so SetUp clears them and TearDown deletes the form. Hover
 * and key tables reuse the fixture through parameterised subclasses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "FormProbe.h"
#include "assets/Palette.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/AboutFormUnit.h"
#include "pages/ListFormUnit.h"
#include "ui/FontResolver.h"
#include "ui/TBitmapGraphic.h"
#include "ui/TScreen.h"

namespace {

using namespace MainFormUnit;

// Grabbed images hold QRgb values, so colours from the palette pass through Ui::ToQColor before a
// pixel is compared with them.
QRgb Rgb(Ui::TColor color) {
    return Ui::ToQColor(color).rgb();
}

// One [MenuN] section of the menu file; number picks the section name and so the place the entry
// takes in the menu.
struct Entry {
    int number;
    std::string caption;
    std::string action;
    std::string parameter;
    std::string comment;
};

// A menu file with the given entries and the Main section's lines.
std::string MenuFile(const std::vector<Entry>& entries, const std::string& main) {
    // For example, {1, "ABOUT", "about", "about.d", "c1"} becomes
    // "[Menu1]\nCaption=ABOUT\nAction=about\nParameter=about.d\nComment=c1\n\n". The [Main]
    // section always comes last, with main appended as given.
    std::string text;
    for (const Entry& e : entries) {
        text += "[Menu" + std::to_string(e.number) + "]\nCaption=" + e.caption +
                "\nAction=" + e.action + "\nParameter=" + e.parameter + "\nComment=" + e.comment +
                "\n\n";
    }
    return text + "[Main]\n" + main;
}

// One entry per page kind the fixture records: "about" and "list" go through Record, "item"
// through RecordItem.
const std::vector<Entry> kThreeEntries = {{1, "ABOUT", "about", "about.d", "c1"},
                                          {2, "GAMES", "list", "games.d", "c2"},
                                          {3, "HIT", "item", "hit.d", "c3"}};

// The centre of menu label n, and a point on its box outside the label.
QPoint OnLabel(int n) {
    // Labels sit 33 pixels apart, so label 1 is at (61, 66) and label 3 at (61, 132).
    return {61, 66 + 33 * (n - 1)};
}
// Same row as OnLabel, but x 120 lies inside the box (its outline reaches x 124) and right of the
// label text, which ends before x 115.
QPoint OnBoxMargin(int n) {
    return {120, 66 + 33 * (n - 1)};
}
// Points on the bare background, on the exit button (its image spans x 592 to 636, y 2 to 16), and
// on the status line that starts at y 435.
const QPoint kOnBackground{300, 200};
const QPoint kOnExit{610, 8};
const QPoint kOnStatusLine{300, 450};

// Starts the main window on a disc as the program does, with the real page
// kinds wrapped to record what happens when.
class MainMenu : public ::testing::Test {
  protected:
    // The menu table, selection, exit comment and current page are globals that survive the
    // previous test, and StartEntryOutsideTheTableSelectsNothing calls SetUp again in a loop, so
    // all are reset here. Cursor slot 1 is emptied so a test can tell whether Start loaded one.
    void SetUp() override {
        MenuActions = {};
        ActiveItem = PreviousItem = 0;
        ExitComment.clear();
        CurrentPage = nullptr;
        CurrentSection.clear();
        Ui::Screen().SetCursors(1, nullptr);
        SetPageKinds({[this](Ui::TForm* owner) {
                          return Record("about", owner, AboutFormUnit::CreateAboutPage);
                      },
                      [this](Ui::TForm* owner) {
                          return Record("list", owner, ListFormUnit::CreateListPage);
                      },
                      [this](Ui::TForm* owner, const std::string& file,
                             const std::string& section) { RecordItem(owner, file, section); }});
    }

    // MainForm is a global the next Start creates again, so it is deleted and nulled here along
    // with CurrentPage, which would otherwise point at a page the form owned.
    void TearDown() override {
        delete MainForm;
        MainForm = nullptr;
        CurrentPage = nullptr;
        Ui::Screen().SetCursors(1, nullptr);
    }

    // Creating the form runs its whole start: reading the menu file, selecting the start entry and
    // opening its page, so events are already filled when this returns.
    TMainForm& Start() {
        Ui::TForm::Create(nullptr, MainForm);
        return *MainForm;
    }

    // The " over a live page" suffix is added while the page made last still exists; QPointer
    // nulls itself when that page is destroyed, so a plain "list" in events proves the old page
    // was gone before the new one was made. The form's position and the cursor state are taken
    // before create runs.
    Ui::TForm* Record(const std::string& kind, Ui::TForm* owner, Ui::TForm* (*create)(Ui::TForm*)) {
        events.push_back(kind +
                         (previousPage && !previousPage.isNull() ? " over a live page" : ""));
        pageCreatedAt = MainForm->pos();
        cursorWhenPageCreated = Ui::Screen().Cursors(1) != nullptr;
        Ui::TForm* page = create(owner);
        previousPage = page;
        return page;
    }

    // The item page is never logged through Record, so previousPage still names the page beside
    // it. The callback notes whether that page is visible and whether the item page is modal, then
    // closes the item page.
    void RecordItem(Ui::TForm* owner, const std::string& file, const std::string& section) {
        events.push_back("item " + section);
        ItemFormUnit::ShowItemPage(owner, file, section, [this](ItemFormUnit::TItemForm& item) {
            pageBesideItemVisible = CurrentPage && CurrentPage->isVisible();
            itemWasModal = item.isModal() && item.isVisible();
            item.Close();
        });
    }

    // Numbers of the labels drawn in the highlight colour, in order, with no separator: "2" when
    // only label 2 is lit, "" when none is.
    std::string GoldLabels() const {
        std::string gold;
        for (int n = 1; n <= kMenuEntries; ++n) {
            if (MainForm->MenuLabel(n)->Font().Color() == Assets::HighlightColor) {
                gold += std::to_string(n);
            }
        }
        return gold;
    }

    // One character per menu place, '#' for a visible box and '.' for a hidden one; the tests
    // expect ten characters, e.g. "#.#......#" for entries 1, 3 and 10.
    std::string ShownBoxes() const {
        std::string shown;
        for (int n = 1; n <= kMenuEntries; ++n) {
            shown += MainForm->MenuBox(n)->Visible() ? '#' : '.';
        }
        return shown;
    }

    Testing::DiscFixture disc;
    std::vector<std::string> events;
    // Null both before any page is made and after the page made last has been destroyed.
    QPointer<Ui::TForm> previousPage;
    QPoint pageCreatedAt;
    // Set by Record and RecordItem; a test that never reaches a page sees the defaults.
    bool cursorWhenPageCreated = false;
    bool pageBesideItemVisible = false;
    bool itemWasModal = false;
};

TEST_F(MainMenu, ReadsTheMenuTableIntoFixedPlaces) {
    // Entry 3 has an empty caption and still shows, entry 4's ###ERR caption hides it, and entry
    // 10's capitalised action still shows it. [Menu01] does not replace entry 1's caption, and
    // [Menu5] without an action is hidden yet keeps its caption. The '|' in the selected entry's
    // comment becomes '\r' on the status line, while ExitComment keeps it as read.
    disc.WriteContent("data/menus.d", MenuFile({{1, "ONE", "about", "a.d", "first|line"},
                                                {3, "", "other", "x", "empty caption"},
                                                {4, "###ERR", "about", "a.d", "hidden"},
                                                {10, "TEN", "About", "a.d", "ten"}},
                                               "ActiveMenuItem=1\nExitComment=bye|now\n") +
                                          "[Menu01]\nCaption=LEADING ZERO\nAction=about\n"
                                          "[Menu5]\nCaption=NO ACTION\n");
    Start();
    EXPECT_EQ(ShownBoxes(), "#.#......#");
    EXPECT_EQ(MainForm->MenuLabel(1)->Caption(), "ONE");
    EXPECT_EQ(MainForm->MenuLabel(3)->Caption(), "");
    EXPECT_TRUE(MainForm->MenuLabel(3)->Visible());
    EXPECT_EQ(MainForm->MenuLabel(5)->Caption(), "NO ACTION");  // set, though hidden
    // The file names ###ERR only as entry 4's caption, yet MenuActions[2] holds it too.
    EXPECT_EQ(MenuActions[2].Caption, "###ERR");
    EXPECT_EQ(MainForm->MainStatusLabel->Caption(), "first\rline");
    EXPECT_EQ(ExitComment, "bye|now");
    EXPECT_EQ(ActiveItem, 1);
}

TEST_F(MainMenu, StartEntryOutsideTheTableSelectsNothing) {
    // Zero, a missing key, text, 11 and negative numbers all fall outside the menu's places.
    for (const std::string main :
         {"ActiveMenuItem=0\n", "", "ActiveMenuItem=x\n", "ActiveMenuItem=11\n",
          "ActiveMenuItem=-1\n", "ActiveMenuItem=-12345\n"}) {
        disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, main));
        Start();
        EXPECT_EQ(ActiveItem, 0) << main;
        EXPECT_EQ(MainForm->MainStatusLabel->Caption(), "") << main;
        EXPECT_TRUE(events.empty()) << main;
        EXPECT_EQ(MainForm->MenuBox(1)->BrushColor(), Ui::clBlack) << main;  // the design's
        EXPECT_EQ(MainForm->MenuBox(2)->BrushColor(), Assets::BoxColor) << main;
        // Start creates MainForm again, so the previous form and globals must go before the next
        // value is tried.
        TearDown();
        SetUp();
    }
}

TEST_F(MainMenu, HiddenStartEntryIsSelectedWithoutShowing) {
    // Entry 5 has no section in kThreeEntries: it is still selected and its box gets the selected
    // black, but the box stays hidden, the status line shows ###ERR and no page is made.
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=5\n"));
    Start();
    EXPECT_EQ(ActiveItem, 5);
    EXPECT_FALSE(MainForm->MenuBox(5)->Visible());
    EXPECT_EQ(MainForm->MenuBox(5)->BrushColor(), Ui::clBlack);
    EXPECT_EQ(MainForm->MainStatusLabel->Caption(), "###ERR");
    EXPECT_TRUE(events.empty());
}

TEST_F(MainMenu, MissingMenuFileHidesEverything) {
    // No menus.d is written here, so every place stays hidden and nothing is selected.
    Start();
    EXPECT_EQ(ShownBoxes(), "..........");
    EXPECT_FALSE(MainForm->MenuLabel(1)->Visible());
    EXPECT_EQ(ActiveItem, 0);
}

TEST_F(MainMenu, StartsInOrderCentredThenStartPageThenFontsAndCursor) {
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=1\n"));
    // A cursor file on the disc lets the test see when, relative to the start page, the cursor
    // gets loaded.
    disc.Copy(Testing::SampleDisc() / "data/cursors/a.cr", "data/cursors/a.cr");
    Start();
    ASSERT_EQ(events, std::vector<std::string>{"about"});
    // The main form is already centred when the start page is made: on a 1920 by 1080 screen the
    // 640 by 480 form stands at (640, 300).
    EXPECT_EQ(pageCreatedAt,
              QPoint((Ui::Screen().Width() - 640) / 2, (Ui::Screen().Height() - 480) / 2));
    EXPECT_FALSE(cursorWhenPageCreated);
    EXPECT_NE(Ui::Screen().Cursors(1), nullptr);
    ASSERT_NE(CurrentPage, nullptr);
    EXPECT_EQ(CurrentPage->size(), QSize(500, 400));
    EXPECT_EQ(CurrentPage->windowTitle(), "AboutPage");
    EXPECT_TRUE(CurrentPage->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(CurrentPage->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(MainMenu, ErrorInStartSelectionSkipsFontsAndCursor) {
    // Entry 3 is an item entry whose hit.d is not on the disc, so choosing it at start reports an
    // error.
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=3\n"));
    disc.Copy(Testing::SampleDisc() / "data/cursors/a.cr", "data/cursors/a.cr");
    Testing::ErrorBoxWatcher watcher;
    Start();
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes()[0].text, "List index out of bounds (0)");
    // The cursor slot stays empty, so after the error the start goes no further, while the
    // selection itself is kept.
    EXPECT_EQ(Ui::Screen().Cursors(1), nullptr);
    EXPECT_EQ(ActiveItem, 3);
}

// One hover row: the mouse moves in order, the expected GoldLabels string, the status caption and
// whether the lit exit image shows.
struct HoverCase {
    const char* name;
    std::vector<QPoint> moves;
    const char* gold;
    const char* status;
    bool exitLit;
};

// gtest prints a failing parameter through this, so a row appears by its name.
void PrintTo(const HoverCase& row, std::ostream* out) {
    *out << row.name;
}

class Hover : public MainMenu, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(Hover, LightsOneCaptionAndShowsItsComment) {
    // ExitComment gives the status line a value of its own to show while the exit button is lit.
    disc.WriteContent("data/menus.d",
                      MenuFile(kThreeEntries, "ActiveMenuItem=1\nExitComment=bye\n"));
    Start();
    Testing::FormProbe probe(*MainForm);
    for (const QPoint& point : GetParam().moves) {
        probe.Move(point);
    }
    EXPECT_EQ(GoldLabels(), GetParam().gold);
    EXPECT_EQ(MainForm->MainStatusLabel->Caption(), GetParam().status);
    EXPECT_EQ(MainForm->ExitButtonImage->Visible(), GetParam().exitLit);
}

// Moving onto a box margin, the status line or outside the window keeps the last highlight; the
// background, the exit button or the selected entry itself clear it and bring back the selected
// entry's comment, except that the exit button shows the exit comment.
INSTANTIATE_TEST_SUITE_P(
    Table, Hover,
    ::testing::Values(
        HoverCase{"SelectedEntryStaysWhite", {OnLabel(1)}, "", "c1", false},
        HoverCase{"OtherEntryTurnsGold", {OnLabel(2)}, "2", "c2", false},
        HoverCase{"StraightToTheNextEntry", {OnLabel(2), OnLabel(3)}, "3", "c3", false},
        HoverCase{"BoxMarginKeepsTheHighlight", {OnLabel(2), OnBoxMargin(2)}, "2", "c2", false},
        HoverCase{"StatusLineKeepsTheHighlight", {OnLabel(2), kOnStatusLine}, "2", "c2", false},
        HoverCase{"LeavingTheWindowKeepsTheHighlight", {OnLabel(2), {700, 300}}, "2", "c2", false},
        HoverCase{"BackgroundResets", {OnLabel(2), kOnBackground}, "", "c1", false},
        HoverCase{"ExitButtonLights", {OnLabel(2), kOnExit}, "", "bye", true},
        HoverCase{"BackgroundAfterExitResets", {kOnExit, kOnBackground}, "", "c1", false},
        HoverCase{"BackToTheSelectedEntryResets", {OnLabel(3), OnLabel(1)}, "", "c1", false}),
    [](const ::testing::TestParamInfo<HoverCase>& row) { return std::string(row.param.name); });

// One key row: the keys pressed in order, then the expected lit labels, status caption, selected
// entry and page log.
struct MenuKeyCase {
    const char* name;
    std::vector<Qt::Key> keys;
    std::string gold;
    std::string status;
    int active;
    std::vector<std::string> events;
};

void PrintTo(const MenuKeyCase& row, std::ostream* out) {
    *out << row.name;
}

class MenuKeys : public MainMenu, public ::testing::WithParamInterface<MenuKeyCase> {};

// Entry 4 is hidden; the walk starts at the selected entry 1.
TEST_P(MenuKeys, WalkTheShownEntriesAndChooseAsTheMouseDoes) {
    // Entries 3 and 5 have the unknown action "other", so choosing them selects without making a
    // page.
    const MenuKeyCase& row = GetParam();
    disc.WriteContent("data/menus.d", MenuFile({{1, "ABOUT", "about", "about.d", "c1"},
                                                {2, "GAMES", "list", "games.d", "c2"},
                                                {3, "NONE", "other", "x", "c3"},
                                                {5, "FIVE", "other", "x", "c5"}},
                                               "ActiveMenuItem=1\n"));
    Start();
    for (Qt::Key key : row.keys) {
        // Keys go straight to the main form; no window needs to be active for this.
        QTest::keyClick(MainForm, key);
    }
    EXPECT_EQ(GoldLabels(), row.gold);
    EXPECT_EQ(MainForm->MainStatusLabel->Caption(), row.status);
    EXPECT_EQ(ActiveItem, row.active);
    EXPECT_EQ(events, row.events);
}

// Down walks 2, 3, 5 over hidden 4 and stops at 5; Up from 2 lands on the selected entry and
// lights nothing. Return or Enter chooses the lit entry: 2 makes a list page and 3 only selects.
// After a choice the walk goes on from the new selection, and Escape changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(
        MenuKeyCase{"DownLightsTheNext", {Qt::Key_Down}, "2", "c2", 1, {"about"}},
        MenuKeyCase{
            "DownSkipsHidden", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "5", "c5", 1, {"about"}},
        MenuKeyCase{"DownStopsAtTheLast",
                    {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
                    "5",
                    "c5",
                    1,
                    {"about"}},
        MenuKeyCase{
            "UpOntoTheSelectedLightsNothing", {Qt::Key_Down, Qt::Key_Up}, "", "c1", 1, {"about"}},
        MenuKeyCase{"UpStopsAtTheFirst", {Qt::Key_Up}, "", "c1", 1, {"about"}},
        MenuKeyCase{
            "ReturnChoosesTheLit", {Qt::Key_Down, Qt::Key_Return}, "2", "c2", 2, {"about", "list"}},
        MenuKeyCase{"EnterChoosesTheLit",
                    {Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter},
                    "3",
                    "c3",
                    3,
                    {"about"}},
        MenuKeyCase{"ReturnOnTheSelectedDoesNothing", {Qt::Key_Return}, "", "c1", 1, {"about"}},
        MenuKeyCase{"WalkGoesOnFromTheNewSelection",
                    {Qt::Key_Down, Qt::Key_Return, Qt::Key_Up},
                    "1",
                    "c1",
                    2,
                    {"about", "list"}},
        MenuKeyCase{"EscapeDoesNothing", {Qt::Key_Down, Qt::Key_Escape}, "2", "c2", 1, {"about"}}),
    [](const ::testing::TestParamInfo<MenuKeyCase>& row) { return std::string(row.param.name); });

// Right hands the keyboard to a list page beside the menu, Left out of its
// first column back; an about page walks nothing and is left alone.
TEST_F(MainMenu, RightAndLeftHandTheKeyboardBetweenMenuAndList) {
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=1\n"));
    disc.WriteContent("data/games.d", "[@Main]\nTitle=Games\n[One]\n[Two]\n");
    Start();
    // The test checks which window is active, so the form must be shown and actually active first.
    MainForm->show();
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    QTest::keyClick(MainForm, Qt::Key_Right);
    // Lets any activation the Right key queued take place before checking that the about page did
    // not take the keyboard.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), MainForm);

    QTest::keyClick(MainForm, Qt::Key_Down);
    QTest::keyClick(MainForm, Qt::Key_Return);
    ASSERT_EQ(events, (std::vector<std::string>{"about", "list"}));
    // A page that has just opened may have been given the keyboard.
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    QTest::keyClick(MainForm, Qt::Key_Right);
    // Activation goes through the window system and is not immediate, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == CurrentPage; }));
    // Given the keyboard, the list lights its first entry; handing it back
    // puts that light out, and the menu's own selection is the focus again.
    auto* list = static_cast<ListFormUnit::TListForm*>(CurrentPage);
    EXPECT_TRUE(list->SelectedLabel->Visible());
    EXPECT_EQ(list->KeyboardSelection(), list->ItemListA);
    QTest::keyClick(CurrentPage, Qt::Key_Left);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == MainForm; }));
    EXPECT_FALSE(list->SelectedLabel->Visible());
    EXPECT_EQ(MainForm->KeyboardSelection(), MainForm->MenuLabel(2));
    // The list no longer claims the focus; activated again, say by a click,
    // it lights nothing by itself.
    EXPECT_EQ(list->KeyboardSelection(), nullptr);
}

// An about page that a window manager gave the keyboard passes its keys to
// the menu, which walks and chooses as if it had them, also when the choice
// replaces that very page.
TEST_F(MainMenu, AnAboutPageWithTheKeyboardPassesItsKeysToTheMenu) {
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=1\n"));
    Start();
    // The choice below destroys this very page, which a QPointer shows by turning null.
    QPointer<Ui::TForm> about = CurrentPage;
    ASSERT_EQ(events, std::vector<std::string>{"about"});
    QTest::keyClick(about, Qt::Key_Down);
    // Waits rather than checking once, in case the forwarded key is handled after keyClick
    // returns.
    EXPECT_TRUE(QTest::qWaitFor([this] { return GoldLabels() == "2"; })) << GoldLabels();
    QTest::keyClick(about, Qt::Key_Return);
    // Return on the about page chooses entry 2, whose list replaces that page; the plain "list"
    // shows the about page was gone before it was made.
    EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"about", "list"}));
}

TEST_F(MainMenu, ClickingTheSelectedEntryChangesNothing) {
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=1\n"));
    Start();
    Ui::TForm* page = CurrentPage;
    Testing::FormProbe probe(*MainForm);
    // Clicking the selected entry neither logs a page nor replaces CurrentPage.
    probe.Click(OnLabel(1));
    EXPECT_EQ(events, std::vector<std::string>{"about"});
    EXPECT_EQ(CurrentPage, page);
}

TEST_F(MainMenu, ChoosingAListDestroysTheAboutPageFirst) {
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=1\n"));
    Start();
    QPointer<Ui::TForm> about = CurrentPage;
    Testing::FormProbe probe(*MainForm);
    probe.Click(OnLabel(2));
    // A plain "list" rather than "list over a live page" shows the about page was destroyed before
    // the list was made.
    EXPECT_EQ(events, (std::vector<std::string>{"about", "list"}));
    EXPECT_TRUE(about.isNull());
    EXPECT_EQ(CurrentPage, ListFormUnit::ListForm);
    EXPECT_EQ(CurrentPage->windowTitle(), "ListForm");
    // The selection moves: box 1 goes back to the box colour, box 2 takes the selected black, and
    // the old entry becomes PreviousItem.
    EXPECT_EQ(MainForm->MenuBox(1)->BrushColor(), Assets::BoxColor);
    EXPECT_EQ(MainForm->MenuBox(2)->BrushColor(), Ui::clBlack);
    EXPECT_EQ(CurrentAction.Parameter, "games.d");
    EXPECT_EQ(PreviousItem, 1);
}

TEST_F(MainMenu, ItemOverAListReturnsToAFreshList) {
    // The item page opens the first section of hit.d, "First Game", over the list chosen at start.
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=2\n"));
    disc.WriteContent("data/hit.d", "[First Game]\nTitleA=x\n[Second Game]\n");
    Start();
    QPointer<Ui::TForm> list = CurrentPage;
    Testing::FormProbe probe(*MainForm);
    probe.Click(OnLabel(3));
    // After the item page closes, a new list is made rather than the old one shown again, and
    // selection and colours go back to entry 2, with 3 as PreviousItem.
    EXPECT_EQ(events, (std::vector<std::string>{"list", "item First Game", "list"}));
    EXPECT_TRUE(pageBesideItemVisible);
    EXPECT_TRUE(itemWasModal);
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(CurrentPage, ListFormUnit::ListForm);
    EXPECT_EQ(ActiveItem, 2);
    EXPECT_EQ(PreviousItem, 3);
    EXPECT_EQ(MainForm->MenuBox(3)->BrushColor(), Assets::BoxColor);
    EXPECT_EQ(MainForm->MenuBox(2)->BrushColor(), Ui::clBlack);
}

TEST_F(MainMenu, ItemPageIsCentredOnTheScreen) {
    // Nothing is selected at start, so no page is made before the item factory is replaced.
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=0\n"));
    disc.WriteContent("data/hit.d", "[Game]\n");
    Start();
    QPoint itemAt;
    // Only the item factory is given; clicking label 3 reaches nothing else.
    SetPageKinds({nullptr, nullptr,
                  [&](Ui::TForm* owner, const std::string& file, const std::string& section) {
                      ItemFormUnit::ShowItemPage(owner, file, section,
                                                 [&itemAt](ItemFormUnit::TItemForm& item) {
                                                     itemAt = item.pos();
                                                     item.Close();
                                                 });
                  }});
    Testing::FormProbe probe(*MainForm);
    probe.Click(OnLabel(3));
    // The 500 by 400 item page is centred on the screen, e.g. at (710, 340) on a 1920 by 1080
    // screen.
    EXPECT_EQ(itemAt, QPoint((Ui::Screen().Width() - 500) / 2, (Ui::Screen().Height() - 400) / 2));
}

TEST_F(MainMenu, ItemWithoutAnEntryToReturnToIsDeselected) {
    // An item entry chosen at start has no earlier entry to return to.
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=3\n"));
    disc.WriteContent("data/hit.d", "[Game]\n");
    Start();
    EXPECT_EQ(events, std::vector<std::string>{"item Game"});
    // After the item page closes, the selection, the current action and box 3's colour are cleared
    // and no page stays.
    EXPECT_EQ(ActiveItem, 0);
    EXPECT_EQ(CurrentAction.Action, "");
    EXPECT_EQ(MainForm->MenuBox(3)->BrushColor(), Assets::BoxColor);
    EXPECT_EQ(CurrentPage, nullptr);
}

TEST_F(MainMenu, UnknownActionSelectsAndKeepsThePage) {
    // "About" differs from "about" only in case, and is treated as an unknown action.
    disc.WriteContent("data/menus.d",
                      MenuFile({{1, "ABOUT", "about", "a.d", "c1"}, {2, "WEB", "About", "x", "c2"}},
                               "ActiveMenuItem=1\n"));
    Start();
    Ui::TForm* page = CurrentPage;
    Testing::FormProbe probe(*MainForm);
    probe.Click(OnLabel(2));
    // Moving onto the background brings back the selected entry's comment, which is now entry 2's.
    probe.Move(kOnBackground);
    EXPECT_EQ(events, std::vector<std::string>{"about"});
    EXPECT_EQ(CurrentPage, page);
    EXPECT_EQ(ActiveItem, 2);
    EXPECT_EQ(MainForm->MenuBox(2)->BrushColor(), Ui::clBlack);
    EXPECT_EQ(MainForm->MainStatusLabel->Caption(), "c2");
}

TEST_F(MainMenu, ItemEntryWithoutSectionsReportsAndStaysSelected) {
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=2\n"));
    Start();
    Ui::TForm* list = CurrentPage;
    Testing::FormProbe probe(*MainForm);
    Testing::ErrorBoxWatcher watcher;
    // The second click is on the entry the first one selected, so it does nothing and only one
    // error box appears.
    probe.Click(OnLabel(3));
    probe.Click(OnLabel(3));
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes()[0].text, "List index out of bounds (0)");
    // Though the item page failed, entry 3 stays selected and the list stays as the page.
    EXPECT_EQ(ActiveItem, 3);
    EXPECT_EQ(PreviousItem, 2);
    EXPECT_EQ(CurrentAction.Parameter, "hit.d");
    EXPECT_EQ(CurrentPage, list);
    EXPECT_EQ(MainForm->MenuBox(3)->BrushColor(), Ui::clBlack);
}

TEST_F(MainMenu, DrawsHighlightBoxesExitAndStatusLine) {
    // The "none" action makes no page, so the grab shows only the main form.
    disc.WriteContent(
        "data/menus.d",
        MenuFile({{1, "ONE", "none", "", "c1"},
                  {2, "TWO", "none", "",
                   "a comment long enough to wrap onto a second row of the status line, which is "
                   "357 pixels wide and two rows high"}},
                 "ActiveMenuItem=1\n"));
    Start();
    Testing::FormProbe probe(*MainForm);
    probe.Move(OnLabel(2));
    QImage image = probe.Grab();
    // Box 1 is selected and filled black, box 2 has the box colour, and the outline shows at the
    // box edges, such as (0, 48) and (124, 82).
    EXPECT_EQ(image.pixel(4, 60), Rgb(Ui::clBlack));       // box 1, selected
    EXPECT_EQ(image.pixel(4, 93), Rgb(Assets::BoxColor));  // box 2
    EXPECT_EQ(image.pixel(0, 48), Rgb(Ui::clWhite));       // outlines
    EXPECT_EQ(image.pixel(124, 82), Rgb(Ui::clWhite));
    bool gold = false;
    // The area searched spans label 2's rows 88 to 110 around its centre at y 99.
    for (int y = 88; y < 111 && !gold; ++y) {
        for (int x = 8; x < 115 && !gold; ++x) {
            gold = image.pixel(x, y) == Rgb(Assets::HighlightColor);
        }
    }
    EXPECT_TRUE(gold);
    // The comment wraps: ink on a second row of the status line.
    const int row = Ui::ResolveFont(MainForm->MainStatusLabel->Font()).metrics.height();
    bool secondRow = false;
    for (int y = 435 + row; y < 435 + 2 * row && !secondRow; ++y) {
        // The status line runs from x 148 for its 357 pixels, to x 505.
        for (int x = 148; x < 505 && !secondRow; ++x) {
            secondRow = image.pixel(x, y) == Rgb(Ui::clWhite);
        }
    }
    EXPECT_TRUE(secondRow);

    // The exit button's area, grabbed before and after the mouse is on it.
    const QImage before = probe.Grab().copy(592, 2, 44, 14);
    probe.Move(kOnExit);
    const QImage lit = probe.Grab().copy(592, 2, 44, 14);
    EXPECT_NE(lit, before);
    const auto* picture =
        dynamic_cast<const Ui::TBitmapGraphic*>(MainForm->ExitButtonImage->Picture().Graphic());
    ASSERT_NE(picture, nullptr);
    // The lit area must match the exit bitmap pixel for pixel once in the grab's RGB32 format.
    EXPECT_EQ(lit, picture->Image().convertToFormat(QImage::Format_RGB32));
}

// The font the menu labels ask for, and the face DEMOCD_TEST_FONT supplies.
Ui::TFont MenuFont() {
    Ui::TFont font;
    font.SetName("a_RubricaCn");
    font.SetHeight(-19);
    font.SetBold(true);
    font.SetCharset(Ui::TFontCharset::Russian);
    return font;
}

TEST_F(MainMenu, DiscFontsServeTheRunAndGoAtTheEnd) {
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=0\n"));
    disc.Copy(DEMOCD_TEST_FONT, "data/fonts/c.fx");
    // Resolving before Start caches a miss, so the later hit shows that Start replaced the cached
    // result.
    EXPECT_FALSE(Ui::ResolveFont(MenuFont()).faceFound);  // resolved and cached before

    Start();
    const Ui::TResolvedFont& registered = Ui::ResolveFont(MenuFont());
    EXPECT_TRUE(registered.faceFound);
    EXPECT_EQ(QFontInfo(registered.font).family(), "a_RubricaCn");
    Testing::FormProbe probe(*MainForm);
    const QImage withFont = probe.Grab().copy(MainForm->MenuLabel(1)->BoundsRect());

    // Closing the form removes the disc fonts again, so the face is no longer found.
    MainForm->Close();
    EXPECT_FALSE(Ui::ResolveFont(MenuFont()).faceFound);
    MainForm->Show();
    // Shown again, label 1 is drawn with a substitute, so its pixels differ from those drawn with
    // the disc font.
    const QImage withSubstitute = probe.Grab().copy(MainForm->MenuLabel(1)->BoundsRect());
    EXPECT_NE(withFont, withSubstitute);
}

TEST_F(MainMenu, RunsQuietlyWithoutAnyFontFile) {
    // No font file is copied, so none of the faces can be registered.
    disc.WriteContent("data/menus.d", MenuFile(kThreeEntries, "ActiveMenuItem=0\n"));
    Testing::ErrorBoxWatcher watcher;
    Start();
    Testing::FormProbe probe(*MainForm);
    const QImage image = probe.Grab();
    EXPECT_TRUE(watcher.Boxes().empty());
    for (const char* face : {"a_RubricaCn", "PragmaticaCTT", "PragmaticaCondCTT"}) {
        EXPECT_FALSE(QFontDatabase::hasFamily(face)) << face;
    }
    bool ink = false;
    // Label 1 centres on y 66, so white ink in rows 55 to 77 shows its caption is drawn in some
    // substitute face.
    for (int x = 8; x < 115 && !ink; ++x) {
        for (int y = 55; y < 78 && !ink; ++y) {
            ink = image.pixel(x, y) == Rgb(Ui::clWhite);
        }
    }
    EXPECT_TRUE(ink);
}

}  // namespace
