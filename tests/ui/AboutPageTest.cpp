/*
 * Tests the about page opened as the main window's start entry: its two texts read from the page
 * file, what missing or unreadable files show, its position and refusal to close, clipping of long
 * text, and the portrait that winks under the mouse. SetUp clears the main form unit's shared
 * globals and TearDown deletes the window. Table tests call TearDown and SetUp between rows so
 * that each row gets a fresh window.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "FormProbe.h"
#include "assets/BuiltInPictures.h"
#include "assets/Palette.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/AboutFormUnit.h"
#include "pages/ListFormUnit.h"
#include "ui/TBitmapGraphic.h"
#include "ui/TScreen.h"

namespace {

using AboutFormUnit::AboutForm;
using MainFormUnit::MainForm;

// The main window on a disc whose start entry is an about page.
class AboutPage : public ::testing::Test {
  protected:
    void SetUp() override {
        // This menu state lives in globals that outlive each test, so it is cleared before a
        // window is made.
        MainFormUnit::MenuActions = {};
        MainFormUnit::ActiveItem = MainFormUnit::PreviousItem = 0;
        MainFormUnit::CurrentPage = nullptr;
        MainFormUnit::SetPageKinds(
            {AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage,
             [](Ui::TForm* owner, const std::string& file, const std::string& section) {
                 ItemFormUnit::ShowItemPage(owner, file, section);
             }});
        // ActiveMenuItem=1 makes the window open Menu1, the about entry reading about.d, as soon
        // as it is created.
        disc.WriteContent("data/menus.d",
                          "[Menu1]\nCaption=ABOUT\nAction=about\nParameter=about.d\nComment=c1\n"
                          "[Menu2]\nCaption=OTHER\nAction=none\nParameter=x\nComment=c2\n"
                          "[Main]\nActiveMenuItem=1\n");
    }

    void TearDown() override {
        delete MainForm;
        MainForm = nullptr;
        MainFormUnit::CurrentPage = nullptr;
    }

    void Start(const std::string& aboutFile) {
        // An empty argument leaves about.d unwritten, which is the missing-file case.
        if (!aboutFile.empty()) {
            disc.WriteContent("data/about.d", aboutFile);
        }
        Ui::TForm::Create(nullptr, MainForm);
        ASSERT_NE(AboutForm, nullptr);
        ASSERT_EQ(MainFormUnit::CurrentPage, AboutForm);
    }

    Testing::DiscFixture disc;
};

TEST_F(AboutPage, ShowsItsTwoTextsOrTheMarkOfAMissingKey) {
    struct Row {
        const char* file;
        const char* infoA;
        const char* infoB;
    };
    // The rows cover no file, a file without the about section, a | shown as a carriage return,
    // and section and keys matched in any case, where an empty value shows as empty rather than
    // ###ERR.
    for (const Row& row : {
             Row{"", "###ERR", "###ERR"},
             Row{"[other]\ninfoA=x\n", "###ERR", "###ERR"},
             Row{"[about]\ninfoA=one|two\ninfoB=three\n", "one\rtwo", "three"},
             Row{"[About]\nINFOA=a\ninfob=\n", "a", ""},
         }) {
        Start(row.file);
        EXPECT_EQ(AboutForm->InfoLabel->Caption(), row.infoA) << row.file;
        EXPECT_EQ(AboutForm->Info2Label->Caption(), row.infoB) << row.file;
        // Each row rebuilds the window, while the disc fixture, a member, keeps its files.
        TearDown();
        SetUp();
    }
}

// A page file that names a device, a FIFO or a folder would never end or would wait for a writer;
// the page shows at once what it shows for a missing file.
TEST_F(AboutPage, APageFileThatIsNoRegularFileReadsAsMissing) {
    // The three parameters name a device reached by climbing through backslashed parent folders,
    // then a FIFO, then a folder.
    for (const char* parameter :
         {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\dev\\zero", "fifo.d", "Folder.d"}) {
        disc.WriteContent("data/menus.d", std::string("[Menu1]\nCaption=ABOUT\nAction=about\n") +
                                              "Parameter=" + parameter +
                                              "\n[Main]\nActiveMenuItem=1\n");
        std::filesystem::create_directories(disc.Root() / "data/folder.d");
        // The disc persists across rows, so the FIFO is made only once; mkfifo on an existing path
        // would fail.
        if (!std::filesystem::exists(disc.Root() / "data/fifo.d")) {
            ASSERT_EQ(mkfifo((disc.Root() / "data/fifo.d").c_str(), 0600), 0);
        }
        Start("");
        EXPECT_EQ(AboutForm->InfoLabel->Caption(), "###ERR") << parameter;
        EXPECT_EQ(AboutForm->Info2Label->Caption(), "###ERR") << parameter;
        TearDown();
        SetUp();
    }
}

TEST_F(AboutPage, LiesOverTheMainWindowsPanelAndRefusesToClose) {
    Start("[about]\ninfoA=a\n");
    // The page sits 132 pixels right of and 23 below the main window's corner.
    EXPECT_EQ(AboutForm->pos(), MainForm->pos() + QPoint(132, 23));
    AboutForm->close();
    EXPECT_TRUE(AboutForm->isVisible());
}

TEST_F(AboutPage, LongTextIsCutAtItsBox) {
    // The 200 words make 1000 characters, far more than the box holds.
    std::string words;
    for (int i = 0; i < 200; ++i) {
        words += "word ";
    }
    Start("[about]\ninfoA=" + words + "\ninfoB=\n");
    Testing::FormProbe probe(*AboutForm);
    const QImage image = probe.Grab();
    // Gold text, antialiased, over the blue panel.
    const auto goldish = [](QRgb pixel) {
        return qRed(pixel) > 160 && qGreen(pixel) > 120 && qBlue(pixel) < 90;
    };
    int goldInBox = 0;
    int goldBelow = 0;
    // Scans x 16 to 312 over rows 140 to 399; gold at rows up to 200 counts as inside the box, and
    // any gold below it fails the test.
    for (int y = 140; y < 400; ++y) {
        for (int x = 16; x < 313; ++x) {
            if (goldish(image.pixel(x, y))) {
                ++(y <= 200 ? goldInBox : goldBelow);
            }
        }
    }
    EXPECT_GT(goldInBox, 0);
    EXPECT_EQ(goldBelow, 0);
}

struct BlinkCase {
    const char* name;
    std::vector<QPoint> before;  // moves that set the scene
    QPoint move;
    bool blinkShown;
    bool highlightReset;
};

// Lets gtest name a row by its name in failure messages.
void PrintTo(const BlinkCase& row, std::ostream* out) {
    *out << row.name;
}

class Blink : public AboutPage, public ::testing::WithParamInterface<BlinkCase> {};

const QPoint kOnPortrait{400, 300};
const QPoint kOnBackground{100, 100};
const QPoint kOnText{20, 165};
const QPoint kOnPortraitsEdge{322, 300};  // the winking picture, outside the zone

TEST_P(Blink, PortraitWinksWhileTheMouseIsOnIt) {
    Start("[about]\ninfoA=a\ninfoB=b\n");
    Testing::FormProbe probe(*AboutForm);
    // The earlier moves set where the mouse starts, so each case tests one transition.
    for (const QPoint& point : GetParam().before) {
        probe.Move(point);
    }
    // A gold caption on the main menu tells whether the move reset the menu.
    MainForm->MenuLabel(2)->Font().SetColor(Assets::HighlightColor);
    probe.Move(GetParam().move);
    EXPECT_EQ(AboutForm->BlinkImage->Visible(), GetParam().blinkShown);
    EXPECT_EQ(MainForm->MenuLabel(2)->Font().Color() == Ui::clWhite, GetParam().highlightReset);
}

// Moves within the portrait or to its edge keep the highlight and every other move resets it; the
// blink shows only on the portrait or its edge.
INSTANTIATE_TEST_SUITE_P(
    Table, Blink,
    ::testing::Values(
        BlinkCase{"OntoThePortrait", {kOnBackground}, kOnPortrait, true, true},
        BlinkCase{"WithinThePortrait", {kOnPortrait}, kOnPortrait + QPoint(5, 5), true, false},
        BlinkCase{"ToTheBackground", {kOnPortrait}, kOnBackground, false, true},
        BlinkCase{"BackgroundAgain", {kOnBackground}, kOnBackground + QPoint(5, 5), false, true},
        BlinkCase{"ToAText", {kOnPortrait}, kOnText, false, true},
        BlinkCase{"ToThePortraitsEdge", {kOnPortrait}, kOnPortraitsEdge, true, false}),
    [](const ::testing::TestParamInfo<BlinkCase>& row) { return std::string(row.param.name); });

TEST_F(AboutPage, WinkingPictureCoversThePortraitPixelForPixel) {
    Start("[about]\ninfoA=\ninfoB=\n");
    Testing::FormProbe probe(*AboutForm);
    probe.Move(kOnPortrait);
    // The winking picture is expected to fill the 168 by 168 square at 320, 221 of the grab and to
    // equal the asset once converted to RGB32.
    const QImage shown = probe.Grab().copy(320, 221, 168, 168);
    // The cast yields null if the asset is not a bitmap graphic, and the assertion stops the test
    // there.
    const auto* blink = dynamic_cast<const Ui::TBitmapGraphic*>(Assets::AboutBlink().get());
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(shown, blink->Image().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
