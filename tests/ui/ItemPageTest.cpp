#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DataFile.h"
#include "DiscFixture.h"
#include "FormProbe.h"
#include "PictureFixtures.h"
#include "assets/Palette.h"
#include "itempage/ItemFormUnit.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/AboutFormUnit.h"
#include "pages/ListFormUnit.h"
#include "pictures/PictureFiles.h"
#include "shell/SysReq.h"
#include "ui/TControl.h"

namespace {

using ItemFormUnit::ItemForm;
using ItemFormUnit::TItemForm;

// Points of the page, in its client coordinates.
constexpr QPoint kOnButtonA(400, 280);
constexpr QPoint kOnButtonB(400, 313);
constexpr QPoint kOnBack(400, 346);
constexpr QPoint kOnBoxAMargin(378, 282);
constexpr QPoint kOnBackground(200, 395);
constexpr QPoint kOnPicture(430, 50);
constexpr QPoint kOnNumber(435, 112);
constexpr QPoint kOnPrev(392, 116);
constexpr QPoint kOnNext(482, 116);
constexpr QPoint kOnUpArrow(366, 14);
constexpr QPoint kOnDownArrow(365, 387);
constexpr QPoint kOutside(200, 395);

constexpr QRect kFrameAtRest(375, 14, 125, 94);
constexpr QRect kFrameEnlarged(0, 12, 500, 375);

// A picture whose every pixel tells where it lies, so that a grab shows
// which part of it is drawn where.
QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
        }
    }
    return image;
}

// An item file with one section, "Game", whose keys are given as lines.
std::string ItemFile(const std::string& keys) {
    return "[Other]\nTitleA=Not this one\n[Game]\n" + keys;
}

std::vector<std::string> Names(const std::vector<Ui::TControl*>& controls) {
    std::vector<std::string> names;
    for (const Ui::TControl* control : controls) {
        names.push_back(control->Name());
    }
    return names;
}

// The keyboard's keys go to the widget with the focus, or to the page when
// none has it.
void PressKey(TItemForm& item, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = item.focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &item, key, modifiers);
}

// A disc with pictures and articles, and a recording launcher; pages are
// made on the section "Game" of "data\item.d".
class ItemPage : public ::testing::Test {
  protected:
    void SetUp() override {
        Save(Gradient(640, 480), "shots/wide.bmp", "BMP");
        Save(Gradient(100, 80), "shots/small.jpg", "JPG");
        Save(Gradient(64, 48), "shots/photo.jx", "JPG");
        Save(Gradient(50, 40), "shots/tiny.bx", "BMP");
        disc.Copy(Testing::SampleDisc() / "data/icons/chess.ico", "icons/chess.ico");
        disc.Write("articles/short.txt", "One line\r\nTwo lines");
        SysReq::SetLauncher([this](const std::string&, const std::vector<std::string>& arguments,
                                   const std::string&) {
            launched.push_back(arguments.empty() ? "" : arguments.back());
            boxWhileLaunching = ItemForm->MenuBox01->BrushColor();
        });
    }

    void TearDown() override {
        delete page;
        SysReq::SetLauncher(nullptr);
    }

    void Save(const QImage& image, const char* name, const char* format) const {
        disc.Write(name, "");
        ASSERT_TRUE(image.save(QString::fromStdString((disc.Root() / name).string()), format));
    }

    TItemForm& Open(const std::string& keys) {
        disc.WriteContent("data/item.d", ItemFile(keys));
        delete page;
        page = ItemFormUnit::CreateItemPage(nullptr, "data\\item.d", "Game");
        return *page;
    }

    Testing::DiscFixture disc;
    QPointer<TItemForm> page;
    std::vector<std::string> launched;
    Ui::TColor boxWhileLaunching = 0;
};

TEST_F(ItemPage, IsBuiltInTheDesignsOrderAndState) {
    TItemForm form(nullptr);
    std::vector<Ui::TControl*> controls;
    std::vector<Ui::TControl*> shown;
    for (const auto& control : form.Controls()) {
        controls.push_back(control.get());
        if (control->Visible()) {
            shown.push_back(control.get());
        }
    }
    EXPECT_EQ(Names(controls),
              (std::vector<std::string>{
                  "BackgroundImage", "MenuBox03",    "MenuBox02",   "MenuBox01",   "MenuLabel01",
                  "MenuLabel02",     "MenuLabel03",  "TitleLabelA", "TitleLabelB", "InfoLabelA",
                  "InfoLabelB",      "ArticleBox",   "UpDownBox",   "UpLabel",     "DownLabel",
                  "ScrollerPimp",    "ImageListBox", "PrevPic",     "NextPic",     "PicNo",
                  "ScreenShot",      "ShotBorder",   "FocusButton", "ArticleText"}));
    EXPECT_EQ(Names(shown),
              (std::vector<std::string>{"BackgroundImage", "MenuBox03", "MenuLabel03",
                                        "TitleLabelA", "TitleLabelB", "InfoLabelA", "InfoLabelB"}));
    EXPECT_FALSE(form.ScrollTimer->Enabled());
    EXPECT_EQ(form.ScrollTimer->Interval(), 600);
    EXPECT_EQ(form.PicNo->Caption(), "12");
    EXPECT_EQ(form.MenuLabel01->Caption(), "READ.ME");
    EXPECT_EQ(form.Caption(), "Item Page");
}

struct TextCase {
    const char* name;
    std::optional<std::string> keys;  // nothing: no item file at all
    const char* titleA;
    const char* titleB;
    const char* infoA;
    const char* infoB;
    int infoATop;
    int infoBTop;
    // The captions of the three buttons, or nothing for a hidden one.
    std::optional<std::string> captionA;
    std::optional<std::string> captionB;
    const char* captionC;
};

void PrintTo(const TextCase& row, std::ostream* out) {
    *out << row.name;
}

class ItemTexts : public ItemPage, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ItemTexts, FillsTextsButtonsAndPlacesTheDescriptions) {
    const TextCase& row = GetParam();
    if (row.keys) {
        Open(*row.keys);
    } else {
        page = ItemFormUnit::CreateItemPage(nullptr, "data\\item.d", "Game");
    }
    EXPECT_EQ(page->TitleLabelA->Caption(), row.titleA);
    EXPECT_EQ(page->TitleLabelB->Caption(), row.titleB);
    EXPECT_EQ(page->InfoLabelA->Caption(), row.infoA);
    EXPECT_EQ(page->InfoLabelB->Caption(), row.infoB);
    EXPECT_EQ(page->InfoLabelA->Top(), row.infoATop);
    EXPECT_EQ(page->InfoLabelB->Top(), row.infoBTop);
    const struct {
        Ui::TLabel* label;
        Ui::TShape* box;
        const std::optional<std::string>& caption;
    } buttons[] = {{page->MenuLabel01, page->MenuBox01, row.captionA},
                   {page->MenuLabel02, page->MenuBox02, row.captionB}};
    for (const auto& button : buttons) {
        EXPECT_EQ(button.label->Visible(), button.caption.has_value()) << button.label->Name();
        EXPECT_EQ(button.box->Visible(), button.caption.has_value()) << button.label->Name();
        if (button.caption) {
            EXPECT_EQ(button.label->Caption(), *button.caption);
        }
    }
    EXPECT_EQ(page->MenuLabel03->Caption(), row.captionC);
    EXPECT_TRUE(page->MenuLabel03->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ItemTexts,
    ::testing::Values(
        TextCase{"Everything",
                 "TitleA=T&A\nTitleB=Sub\nInfoA=a|b\nInfoB=c|d\nCaptionA=READ\n"
                 "CaptionB=SETUP\nCaptionC=EXIT\n",
                 "T&A", "Sub", "a\rb", "c\rd", 80, 148, "READ", "SETUP", "EXIT"},
        TextCase{"NothingPresent", "", "###ERR", "", "", "###ERR", 60, 60, {}, {}, "BACK"},
        TextCase{"NoItemFile", {}, "###ERR", "", "", "###ERR", 60, 60, {}, {}, "BACK"},
        TextCase{"AllEmpty", "TitleA=\nTitleB=\nInfoA=\nInfoB=\nCaptionA=\nCaptionB=\nCaptionC=\n",
                 "", "", "", "", 60, 60, "", "", ""},
        TextCase{"SubtitleWithoutShortDescription",
                 "TitleB=Sub\nInfoB=x\n",
                 "###ERR",
                 "Sub",
                 "",
                 "x",
                 80,
                 80,
                 {},
                 {},
                 "BACK"},
        TextCase{"ShortDescriptionWithoutSubtitle",
                 "InfoA=a\nInfoB=x\n",
                 "###ERR",
                 "",
                 "a",
                 "x",
                 60,
                 128,
                 {},
                 {},
                 "BACK"},
        TextCase{"OnlyTheSecondButton",
                 "CaptionB=INSTALL\n",
                 "###ERR",
                 "",
                 "",
                 "###ERR",
                 60,
                 60,
                 {},
                 "INSTALL",
                 "BACK"},
        // A value that is literally the mark of a missing key hides its button.
        TextCase{"CaptionThatReadsAsMissing",
                 "CaptionA=###ERR\nTitleB=###ERR\n",
                 "###ERR",
                 "",
                 "",
                 "###ERR",
                 60,
                 60,
                 {},
                 {},
                 "BACK"}),
    [](const ::testing::TestParamInfo<TextCase>& row) { return std::string(row.param.name); });

struct FrameCase {
    const char* name;
    std::string keys;
    bool article;
    bool frame;
    bool gallery;
    // The picture shown, by its width, and the number under it.
    int pictureWidth;
    const char* number;
};

void PrintTo(const FrameCase& row, std::ostream* out) {
    *out << row.name;
}

class ItemFrame : public ItemPage, public ::testing::WithParamInterface<FrameCase> {
  protected:
    void SetUp() override {
        ItemPage::SetUp();
        disc.WriteContent("shots/list.il", "[shots\\wide.bmp]\n[SHOTS\\SMALL.JPG]\n");
        disc.WriteContent("shots/firstbad.il", "[shots\\missing.bmp]\n[shots\\small.jpg]\n");
        disc.WriteContent("shots/nosections.il", "; nothing\n");
    }
};

TEST_P(ItemFrame, ShowsTheIconTheArticleOrTheGallery) {
    const FrameCase& row = GetParam();
    Open("CaptionA=READ\n" + row.keys);
    TItemForm& item = *page;
    EXPECT_EQ(item.ArticleBox->Visible(), row.article);
    EXPECT_EQ(item.ArticleText->Visible(), row.article);
    EXPECT_EQ(item.FocusButton->Visible(), row.article);
    for (Ui::TControl* scroll : std::vector<Ui::TControl*>{item.UpLabel, item.DownLabel,
                                                           item.UpDownBox, item.ScrollerPimp}) {
        EXPECT_EQ(scroll->Visible(), row.article) << scroll->Name();
    }
    EXPECT_EQ(item.ScreenShot->Visible(), row.frame);
    EXPECT_EQ(item.ShotBorder->Visible(), row.frame);
    for (Ui::TControl* strip :
         std::vector<Ui::TControl*>{item.ImageListBox, item.PrevPic, item.NextPic, item.PicNo}) {
        EXPECT_EQ(strip->Visible(), row.gallery) << strip->Name();
    }
    EXPECT_EQ(ItemFormUnit::GalleryMode, row.gallery);
    EXPECT_EQ(item.ScreenShot->Picture().Width(), row.pictureWidth);
    EXPECT_EQ(item.PicNo->Caption(), row.number);
    // Whatever failed, the rest of the page is there.
    EXPECT_TRUE(item.MenuLabel01->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ItemFrame,
    ::testing::Values(
        FrameCase{"NothingToShow", "", false, false, false, 0, "12"},
        FrameCase{"Icon", "Icon=icons\\chess.ico\n", false, true, false, 32, "12"},
        FrameCase{"PictureAsIcon", "Icon=SHOTS\\PHOTO.JX\n", false, true, false, 64, "12"},
        FrameCase{"IconOfAnUnknownKind", "Icon=shots\\a.gif\n", false, false, false, 0, "12"},
        FrameCase{"MissingIcon", "Icon=icons\\missing.ico\n", false, false, false, 0, "12"},
        FrameCase{"IconAndArticle", "Icon=icons\\chess.ico\narticle=articles\\short.txt\n", true,
                  false, false, 32, "12"},
        FrameCase{
            "MissingArticleKeepsTheIcon",
            "Icon=icons\\chess.ico\narticle=articles\\missing.txt\nimagelist=shots\\list.il\n",
            false, true, false, 32, "12"},
        FrameCase{"EmptyArticleValue", "article=\nimagelist=shots\\list.il\n", false, false, false,
                  0, "12"},
        FrameCase{"ImageListWithoutArticle", "imagelist=shots\\list.il\n", false, false, false, 0,
                  "12"},
        FrameCase{"Gallery",
                  "Icon=icons\\chess.ico\narticle=articles\\short.txt\nimagelist=shots\\list.il\n",
                  true, true, true, 640, "1"},
        FrameCase{"ImageListWithoutSections",
                  "article=articles\\short.txt\nimagelist=shots\\nosections.il\n", true, false,
                  false, 0, "12"},
        FrameCase{"MissingImageList", "article=articles\\short.txt\nimagelist=shots\\none.il\n",
                  true, false, false, 0, "12"},
        // The frame shows what it held already: the icon, under the number "12".
        FrameCase{
            "FirstPictureFails",
            "Icon=icons\\chess.ico\narticle=articles\\short.txt\nimagelist=shots\\firstbad.il\n",
            true, true, true, 32, "12"}),
    [](const ::testing::TestParamInfo<FrameCase>& row) { return std::string(row.param.name); });

TEST_F(ItemPage, ReadsThePlainTextArticleInTheDiscsCodePage) {
    disc.Write("articles/ru.txt", "\xCF\xF0\xE8\xE2\xE5\xF2\rLF\nCRLF\r\n\r\nend");
    Open("article=ARTICLES\\RU.TXT\n");
    EXPECT_EQ(
        page->ArticleText->PlainText(),
        QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\nLF\nCRLF\n\nend"));
    EXPECT_EQ(page->ArticleText->LineCount(), 5);
}

// Three pictures, of which the second is missing: the frame and the number
// stay as they were while the position moves on.
TEST_F(ItemPage, GalleryStepsOverAPictureThatFailsToLoad) {
    disc.WriteContent("shots/gap.il",
                      "[shots\\wide.bmp]\n[shots\\missing.bmp]\n[shots\\small.jpg]\n"
                      "[shots\\noext]\n");
    Open("article=articles\\short.txt\nimagelist=shots\\gap.il\n");
    Testing::FormProbe probe(*page);
    struct Step {
        QPoint click;
        int pictureNo;
        int pictureWidth;
        const char* number;
    };
    const Step steps[] = {
        {kOnPrev, 1, 640, "1"}, {kOnNext, 2, 640, "1"}, {kOnNext, 3, 100, "3"},
        {kOnPrev, 2, 100, "3"}, {kOnNext, 3, 100, "3"}, {kOnNext, 4, 0, "4"},
        {kOnNext, 4, 0, "4"},
    };
    for (const Step& step : steps) {
        probe.Click(step.click);
        EXPECT_EQ(ItemFormUnit::PictureNo, step.pictureNo);
        EXPECT_EQ(page->ScreenShot->Picture().Width(), step.pictureWidth) << step.pictureNo;
        EXPECT_EQ(page->PicNo->Caption(), step.number);
    }
}

TEST_F(ItemPage, EnlargesWhilePressedAndRestoresOnRelease) {
    disc.WriteContent("shots/list.il", "[shots\\wide.bmp]\n");
    Open("article=articles\\short.txt\nimagelist=shots\\list.il\n");
    Testing::FormProbe probe(*page);
    const auto expectAtRest = [&] {
        EXPECT_EQ(page->ShotBorder->BoundsRect(), kFrameAtRest);
        EXPECT_EQ(page->ScreenShot->BoundsRect(), kFrameAtRest);
        EXPECT_TRUE(page->ScreenShot->Stretch());
        EXPECT_TRUE(page->ArticleText->Visible());
        EXPECT_TRUE(page->FocusButton->Visible());
    };
    const auto expectEnlarged = [&] {
        EXPECT_EQ(page->ShotBorder->BoundsRect(), kFrameEnlarged);
        EXPECT_EQ(page->ScreenShot->BoundsRect(), kFrameEnlarged);
        EXPECT_FALSE(page->ScreenShot->Stretch());
        EXPECT_FALSE(page->ArticleText->Visible());
        EXPECT_FALSE(page->FocusButton->Visible());
    };

    probe.Press(kOnPicture);
    expectEnlarged();
    // The central 500 x 375 pixels of the 640 x 480 picture, unscaled.
    const QImage grab = probe.Grab();
    EXPECT_EQ(grab.pixel(10, 12 + 10), qRgb(70 + 10, 52 + 10, 128));
    EXPECT_EQ(grab.pixel(250, 12 + 200), qRgb((70 + 250) % 256, 52 + 200, 128));
    probe.Release(kOutside);
    expectAtRest();

    // The number enlarges the picture too; the enlarged frame then covers
    // it, but the release still reaches the number, which restores.
    probe.Press(kOnNumber);
    expectEnlarged();
    probe.Release(kOnNumber);
    expectAtRest();

    // A right press released elsewhere leaves the picture enlarged until a
    // release over it, here of a press that began elsewhere.
    probe.Press(kOnPicture, Qt::RightButton);
    probe.Release(QPoint(200, 395), Qt::RightButton);
    expectEnlarged();
    probe.Press(QPoint(200, 395), Qt::RightButton);
    expectEnlarged();
    probe.Release(QPoint(250, 200), Qt::RightButton);
    expectAtRest();

    // The windowed controls keep their order: the article above the button.
    const QObjectList& stack = page->children();
    EXPECT_GT(stack.indexOf(page->ArticleText->Widget()),
              stack.indexOf(page->FocusButton->Widget()));
}

// The opaque pixels of the icon, drawn alone, stand at the frame's top-left
// corner at rest and in the middle of the area enlarged, unscaled.
TEST_F(ItemPage, AnIconEnlargesUnscaledInTheMiddle) {
    Open("Icon=icons\\chess.ico\n");
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        Pictures::LoadPictureFile("icons\\chess.ico")->Draw(painter, QRect(0, 0, 32, 32));
    }
    const auto expectIconAt = [&icon](const QImage& grab, QPoint at) {
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (qAlpha(icon.pixel(x, y)) == 255) {
                    ++opaque;
                    ASSERT_EQ(grab.pixel(at + QPoint(x, y)), icon.pixel(x, y)) << x << "," << y;
                }
            }
        }
        EXPECT_GT(opaque, 256);
    };
    Testing::FormProbe probe(*page);
    expectIconAt(probe.Grab(), QPoint(375, 14));
    probe.Press(kOnPicture);
    expectIconAt(probe.Grab(), QPoint(234, 183));
    EXPECT_FALSE(page->ArticleText->Visible());
    probe.Release(kOnPicture);
    EXPECT_EQ(page->ShotBorder->BoundsRect(), kFrameAtRest);
    expectIconAt(probe.Grab(), QPoint(375, 14));
    // An icon is shown only without an article, and none appears now.
    EXPECT_FALSE(page->ArticleText->Visible());
    EXPECT_FALSE(page->ArticleBox->Visible());
}

struct ActionCase {
    const char* name;
    std::string keys;
    QPoint button;
    // What reached the launcher, if anything.
    std::optional<std::string> launched;
};

void PrintTo(const ActionCase& row, std::ostream* out) {
    *out << row.name;
}

class ItemAction : public ItemPage, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ItemAction, HandsTheActionOverOrPrints) {
    const ActionCase& row = GetParam();
    disc.Write("docs/readme.txt", "text");
    Open("CaptionA=A\nCaptionB=B\n" + row.keys);
    Testing::FormProbe probe(*page);
    probe.Click(row.button);
    EXPECT_EQ(launched.empty() ? std::nullopt : std::optional(launched.front()), row.launched);
    if (row.launched && row.button == kOnButtonA) {
        EXPECT_EQ(boxWhileLaunching, Ui::clBlack);
    }
    EXPECT_EQ(page->MenuBox01->BrushColor(), Assets::BoxColor);
    EXPECT_EQ(page->MenuBox02->BrushColor(), Assets::BoxColor);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ItemAction,
    ::testing::Values(
        ActionCase{"Document", "ActionA=DOCS\\README.TXT\n", kOnButtonA, "docs/readme.txt"},
        ActionCase{"PrintWithoutArticle", "ActionA=print\n", kOnButtonA, std::nullopt},
        ActionCase{"PrintInOtherCase", "ActionA=Print\n", kOnButtonA, "Print"},
        ActionCase{"AbsentAction", "", kOnButtonB, "###ERR"},
        ActionCase{"EmptyAction", "ActionB=\n", kOnButtonB, ""},
        ActionCase{"SecondButton", "ActionA=a.txt\nActionB=b.txt\n", kOnButtonB, "b.txt"}),
    [](const ::testing::TestParamInfo<ActionCase>& row) { return std::string(row.param.name); });

TEST_F(ItemPage, AButtonIsBlackFromItsPressToTheNextReleaseOverIt) {
    Open("CaptionA=A\nActionA=a.txt\n");
    Testing::FormProbe probe(*page);

    probe.Press(kOnButtonA);
    EXPECT_EQ(page->MenuBox01->BrushColor(), Ui::clBlack);
    EXPECT_EQ(probe.Pixel(378, 290), Ui::ToQColor(Ui::clBlack).rgb());
    probe.Release(kOutside);
    EXPECT_EQ(page->MenuBox01->BrushColor(), Assets::BoxColor);
    EXPECT_EQ(probe.Pixel(378, 290), Ui::ToQColor(Assets::BoxColor).rgb());

    // Inside the grey box but off the label is outside the button.
    probe.Press(kOnButtonA);
    probe.Release(kOnBoxAMargin);
    EXPECT_TRUE(launched.empty());

    probe.Press(kOnButtonA, Qt::RightButton);
    probe.Release(kOutside, Qt::RightButton);
    EXPECT_EQ(page->MenuBox01->BrushColor(), Ui::clBlack);
    probe.Press(kOutside, Qt::RightButton);
    probe.Release(kOnButtonA, Qt::RightButton);
    EXPECT_EQ(page->MenuBox01->BrushColor(), Assets::BoxColor);
    EXPECT_TRUE(launched.empty());
}

struct HoverCase {
    const char* name;
    std::string keys;
    std::vector<QPoint> moves;
    // The lit control and the colour it shows, or none lit.
    const char* lit;
    // Clicks made before the moves, each with a move onto its point.
    std::vector<QPoint> clicks = {};
};

void PrintTo(const HoverCase& row, std::ostream* out) {
    *out << row.name;
}

class ItemHover : public ItemPage, public ::testing::WithParamInterface<HoverCase> {};

// Defined with the scrolling tests below.
std::string ArticleOfLines(int count);

TEST_P(ItemHover, LightsOneControlAtATime) {
    const HoverCase& row = GetParam();
    disc.WriteContent("shots/two.il", "[shots\\wide.bmp]\n[shots\\small.jpg]\n");
    std::string article;
    for (int line = 0; line < 60; ++line) {
        article += "line " + std::to_string(line) + "\r\n";
    }
    disc.Write("articles/long.txt", article);
    disc.Write("articles/one-line-to-scroll.txt", ArticleOfLines(32));
    Open(row.keys);
    Testing::FormProbe probe(*page);
    probe.Move(kOnBackground);
    for (const QPoint& click : row.clicks) {
        probe.Click(click);
    }
    for (const QPoint& move : row.moves) {
        probe.Move(move);
    }
    const struct {
        Ui::TLabel* label;
        Ui::TColor rest;
        Ui::TColor lit;
    } controls[] = {
        {page->MenuLabel01, Ui::clWhite, Assets::HighlightColor},
        {page->MenuLabel02, Ui::clWhite, Assets::HighlightColor},
        {page->MenuLabel03, Ui::clWhite, Assets::HighlightColor},
        {page->UpLabel, Assets::BoxColor, Assets::HighlightColor},
        {page->DownLabel, Assets::BoxColor, Assets::HighlightColor},
        {page->ScrollerPimp, Assets::BoxColor, Assets::HighlightColor},
        {page->PrevPic, Assets::BoxColor, Ui::clBlack},
        {page->NextPic, Assets::BoxColor, Ui::clBlack},
    };
    for (const auto& control : controls) {
        const bool lit = control.label->Name() == row.lit;
        EXPECT_EQ(control.label->Font().Color(), lit ? control.lit : control.rest)
            << control.label->Name();
    }
}

const std::string kButtons = "CaptionA=A\nCaptionB=\n";
const std::string kGallery =
    "article=articles\\long.txt\nimagelist=shots\\two.il\nCaptionA=A\nCaptionB=\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ItemHover,
    ::testing::Values(
        HoverCase{"Button", kButtons, {kOnButtonA}, "MenuLabel01"},
        HoverCase{"FromButtonToButton", kButtons, {kOnButtonA, kOnButtonB}, "MenuLabel02"},
        HoverCase{"EmptyCaptionLightsToo", kButtons, {kOnButtonB}, "MenuLabel02"},
        HoverCase{
            "BoxMarginKeepsTheCaptionLit", kButtons, {kOnButtonA, kOnBoxAMargin}, "MenuLabel01"},
        HoverCase{"BackgroundResets", kButtons, {kOnButtonA, kOnBackground}, ""},
        HoverCase{"BackButton", "", {kOnBack}, "MenuLabel03"},
        HoverCase{"NextArrowLightsBlack", kGallery, {kOnButtonA, kOnNext}, "NextPic"},
        HoverCase{"PrevArrowNotOnTheFirstPicture", kGallery, {kOnButtonA, kOnPrev}, "MenuLabel01"},
        HoverCase{"PictureNumberResets", kGallery, {kOnNext, kOnNumber}, ""},
        HoverCase{"PictureResets", kGallery, {kOnNext, kOnPicture}, ""},
        HoverCase{"UpArrowNotAtTheTop", kGallery, {kOnButtonA, kOnUpArrow}, "MenuLabel01"},
        HoverCase{"DownArrow", kGallery, {kOnButtonA, kOnDownArrow}, "DownLabel"},
        HoverCase{"ThumbLights", kGallery, {kOnDownArrow, QPoint(362, 30)}, "ScrollerPimp"},
        HoverCase{"ArticleResets", kGallery, {kOnDownArrow, QPoint(100, 100)}, ""},
        HoverCase{"PrevArrowOnTheSecondPicture", kGallery, {kOnPrev}, "PrevPic", {kOnNext}},
        HoverCase{"PictureResetsThePrevArrow", kGallery, {kOnPrev, kOnPicture}, "", {kOnNext}},
        HoverCase{"NextArrowNotOnTheLastPicture",
                  kGallery,
                  {kOnButtonA, kOnNext},
                  "MenuLabel01",
                  {kOnNext}},
        HoverCase{"DownArrowNotAtTheLastLine",
                  "article=articles\\one-line-to-scroll.txt\nCaptionA=A\n",
                  {kOnButtonA, kOnDownArrow},
                  "MenuLabel01",
                  {kOnDownArrow}}),
    [](const ::testing::TestParamInfo<HoverCase>& row) { return std::string(row.param.name); });

// Tab and Shift+Tab light the shown buttons in turn, as the pointer lights
// them, going on from the one lit; Enter clicks the lit one through the
// mouse's handlers: the box is black while its action runs, grey after.
struct TabCase {
    const char* what;
    std::string keys;
    std::optional<QPoint> hover;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses;
    std::string lit;
    std::vector<std::string> launched;
};

TEST_F(ItemPage, TabLightsTheShownButtonsAndEnterClicksTheLitOne) {
    constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> tab{Qt::Key_Tab, Qt::NoModifier};
    constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> shiftTab{Qt::Key_Tab, Qt::ShiftModifier};
    constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> backtab{Qt::Key_Backtab, Qt::ShiftModifier};
    constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> enter{Qt::Key_Enter, Qt::KeypadModifier};
    constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> ret{Qt::Key_Return, Qt::NoModifier};
    const std::string actions = kButtons + "ActionA=a.txt\nActionB=b.txt\n";
    const TabCase rows[] = {
        {"tab lights the first", kButtons, {}, {tab}, "MenuLabel01", {}},
        {"tab goes on", kButtons, {}, {tab, tab}, "MenuLabel02", {}},
        {"tab reaches back", kButtons, {}, {tab, tab, tab}, "MenuLabel03", {}},
        {"tab goes round", kButtons, {}, {tab, tab, tab, tab}, "MenuLabel01", {}},
        {"shift+tab lights the last", kButtons, {}, {shiftTab}, "MenuLabel03", {}},
        {"backtab goes back", kButtons, {}, {tab, tab, backtab}, "MenuLabel01", {}},
        {"tab goes on from where the pointer lit", kButtons, kOnButtonB, {tab}, "MenuLabel03", {}},
        {"hidden buttons are passed by", "CaptionA=A\n", {}, {tab, tab}, "MenuLabel03", {}},
        {"back alone stays lit", "", {}, {tab, tab}, "MenuLabel03", {}},
        {"enter with none lit does nothing", actions, {}, {enter}, "", {}},
        {"enter clicks the lit button", actions, {}, {tab, enter}, "MenuLabel01", {"a.txt"}},
        {"return too", actions, {}, {tab, tab, ret}, "MenuLabel02", {"b.txt"}},
    };
    for (const TabCase& row : rows) {
        launched.clear();
        boxWhileLaunching = 0;
        TItemForm& item = Open(row.keys);
        Testing::FormProbe probe(item);
        probe.Move(kOnBackground);
        if (row.hover) {
            probe.Move(*row.hover);
        }
        for (const auto& [key, modifiers] : row.presses) {
            PressKey(item, key, modifiers);
        }
        for (Ui::TLabel* button : {item.MenuLabel01, item.MenuLabel02, item.MenuLabel03}) {
            EXPECT_EQ(button->Font().Color(),
                      button->Name() == row.lit ? Assets::HighlightColor : Ui::clWhite)
                << row.what << ": " << button->Name();
        }
        EXPECT_EQ(launched, row.launched) << row.what;
        if (row.launched == std::vector<std::string>{"a.txt"}) {
            EXPECT_EQ(boxWhileLaunching, Ui::clBlack) << row.what;
        }
        EXPECT_EQ(item.MenuBox01->BrushColor(), Assets::BoxColor) << row.what;
        EXPECT_EQ(item.MenuBox02->BrushColor(), Assets::BoxColor) << row.what;
    }
}

// Enter on the lit back button ends the page's modal showing, as its click
// does.
TEST_F(ItemPage, EnterOnBackClosesThePage) {
    Open("");
    bool closedByEnter = false;
    QTimer::singleShot(0, page, [this, &closedByEnter] {
        PressKey(*page, Qt::Key_Tab);
        PressKey(*page, Qt::Key_Return);
        closedByEnter = page->ModalResult() != Ui::mrNone;
        if (!closedByEnter) {
            Testing::FormProbe(*page).Click(kOnBack);
        }
    });
    page->ShowModal();
    EXPECT_TRUE(closedByEnter);
    EXPECT_FALSE(page->isVisible());
}

TEST_F(ItemPage, PixelsOfThePage) {
    Open("TitleA=TITLE\nTitleB=Sub\nInfoA=a\nInfoB=long text\nCaptionA=A\n");
    Testing::FormProbe probe(*page);
    const QImage grab = probe.Grab();
    const auto holds = [&](QRect area, Ui::TColor colour) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (grab.pixel(x, y) == Ui::ToQColor(colour).rgb()) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(holds(QRect(16, 8, 200, 40), Assets::HighlightColor));
    EXPECT_TRUE(holds(QRect(16, 48, 200, 25), Assets::HighlightColor));
    // The long description starts at 148, below the short one.
    EXPECT_TRUE(holds(QRect(16, 148, 200, 14), Ui::clWhite));
    EXPECT_FALSE(holds(QRect(16, 100, 200, 45), Ui::clWhite));
    EXPECT_EQ(grab.pixel(378, 270), Ui::ToQColor(Assets::BoxColor).rgb());
    EXPECT_EQ(grab.pixel(376, 265), Ui::ToQColor(Ui::clWhite).rgb());
}

// The real road: a list page beside the menu opens the item page, which
// holds all input of the program until its back button closes it; the list
// page stays under it, and the menu entry opened after stays as it was.
TEST_F(ItemPage, IsModalOverTheMenuAndTheListThatOpenedIt) {
    MainFormUnit::MenuActions = {};
    MainFormUnit::ActiveItem = MainFormUnit::PreviousItem = 0;
    MainFormUnit::CurrentPage = nullptr;
    MainFormUnit::SetPageKinds(
        {AboutFormUnit::CreateAboutPage, ListFormUnit::CreateListPage,
         [](Ui::TForm* owner, const std::string& file, const std::string& section) {
             ItemFormUnit::ShowItemPage(owner, file, section);
         }});
    disc.WriteContent("data/menus.d",
                      "[Menu1]\nCaption=GAMES\nAction=list\nParameter=games.d\n"
                      "[Menu2]\nCaption=ABOUT\nAction=about\nParameter=about.d\n"
                      "[Main]\nActiveMenuItem=1\n");
    disc.WriteContent("data/games.d", "[@Main]\nTitle=Games\n[Game]\nTitleA=Chosen\nCaptionC=OK\n");
    Ui::TForm::Create(nullptr, MainFormUnit::MainForm);
    auto* list = static_cast<ListFormUnit::TListForm*>(MainFormUnit::CurrentPage);
    ASSERT_NE(list, nullptr);
    Testing::FormProbe menuProbe(*MainFormUnit::MainForm);
    Testing::FormProbe listProbe(*list);

    std::string title;
    bool listShown = false;
    int activeWhileOpen = 0;
    int hoverWhileOpen = 0;
    // Acts once the page is up, from inside its modal showing.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ItemForm == nullptr || !ItemForm->isVisible()) {
            return;
        }
        watch.stop();
        title = ItemForm->TitleLabelA->Caption();
        listShown = list->isVisible();
        menuProbe.Click(QPoint(61, 99));
        listProbe.Move(QPoint(30, 90));
        activeWhileOpen = MainFormUnit::ActiveItem;
        hoverWhileOpen = ListFormUnit::HoverIndex;
        Testing::FormProbe(*ItemForm).Click(kOnBack);
    });
    listProbe.Move(QPoint(30, 60));
    watch.start(5);
    listProbe.Click(QPoint(30, 60));

    EXPECT_EQ(title, "Chosen");
    EXPECT_TRUE(listShown);
    EXPECT_EQ(activeWhileOpen, 1);
    EXPECT_EQ(hoverWhileOpen, 1);
    EXPECT_EQ(ItemForm, nullptr);
    EXPECT_EQ(MainFormUnit::CurrentPage, list);
    EXPECT_EQ(MainFormUnit::ActiveItem, 1);
    delete MainFormUnit::MainForm;
    MainFormUnit::MainForm = nullptr;
    MainFormUnit::CurrentPage = nullptr;
}

// An article of the given number of short lines, each its own paragraph.
std::string ArticleOfLines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) {
        text += "Line " + std::to_string(line) + "\r\n";
    }
    return text;
}

class ItemScroll : public ItemPage {
  protected:
    TItemForm& OpenArticle(int lines) {
        disc.Write("articles/lines.txt", ArticleOfLines(lines));
        Open("article=articles\\lines.txt\n");
        return *page;
    }
};

TEST_F(ItemScroll, CountsLinesAsLaidOutAndScrollsNoFurtherThanTheLast) {
    EXPECT_EQ(OpenArticle(32).ArticleText->LineCount(), 32);
    EXPECT_EQ(ItemFormUnit::ArticleMaxLine, 1);
    // A paragraph wider than the box wraps into several lines.
    disc.Write("articles/wide.txt", std::string(2000, 'w') + "\r\nend");
    Open("article=articles\\wide.txt\n");
    EXPECT_GT(page->ArticleText->LineCount(), 3);
}

TEST_F(ItemScroll, ArrowsScrollLineByLineAndSnapAtTheEnds) {
    TItemForm& item = OpenArticle(32);
    Testing::FormProbe probe(item);
    probe.Click(kOnDownArrow);
    EXPECT_EQ(ItemFormUnit::ArticleLine, 1);
    EXPECT_EQ(item.ScrollerPimp->Top(), 357);
    // The last request and a page up: the last screenful, whose bottom line
    // is the article's last.
    const int top = item.ArticleText->TopLine();
    EXPECT_GT(top, 0);
    EXPECT_LE(top, 32 - 25);
    EXPECT_FALSE(item.ScrollTimer->Enabled());
    // At the end the arrow sends only the end requests and starts no timer.
    probe.Press(kOnDownArrow);
    EXPECT_EQ(ItemFormUnit::ArticleLine, 1);
    EXPECT_FALSE(item.ScrollTimer->Enabled());
    probe.Release(kOnDownArrow);
    probe.Click(kOnUpArrow);
    EXPECT_EQ(ItemFormUnit::ArticleLine, 0);
    EXPECT_EQ(item.ArticleText->TopLine(), 0);
    EXPECT_EQ(item.ScrollerPimp->Top(), 21);
}

TEST_F(ItemScroll, AHeldArrowRepeatsAfter600ThenEvery100Milliseconds) {
    TItemForm& item = OpenArticle(200);
    Testing::FormProbe probe(item);
    probe.Press(kOnDownArrow);
    EXPECT_EQ(ItemFormUnit::ArticleLine, 1);
    EXPECT_EQ(item.ArticleText->TopLine(), 1);
    EXPECT_TRUE(item.ScrollTimer->Enabled());
    EXPECT_EQ(item.ScrollTimer->Interval(), 600);
    ASSERT_TRUE(QTest::qWaitFor([] { return ItemFormUnit::ArticleLine == 2; }, 5000));
    EXPECT_EQ(item.ScrollTimer->Interval(), 100);
    ASSERT_TRUE(QTest::qWaitFor([] { return ItemFormUnit::ArticleLine == 4; }, 5000));
    probe.Release(kOnDownArrow);
    EXPECT_FALSE(item.ScrollTimer->Enabled());
    EXPECT_EQ(item.ScrollTimer->Interval(), 600);
    EXPECT_EQ(item.ArticleText->TopLine(), ItemFormUnit::ArticleLine);
    EXPECT_EQ(item.ScrollerPimp->Top(), 21 + ItemFormUnit::ArticleLine * 336 / 169);
}

// The timer scrolls the way the arrow that started it points. The thumb,
// dragged 170 pixels down first, scrolls Trunc(170 x 169 / 336) = 85 lines.
TEST_F(ItemScroll, AHeldUpArrowRepeatsUpward) {
    TItemForm& item = OpenArticle(200);
    Testing::FormProbe probe(item);
    probe.Move(QPoint(362, 25));
    probe.Press(QPoint(362, 25));
    probe.Move(QPoint(362, 195));
    probe.Release(QPoint(362, 195));
    ASSERT_EQ(ItemFormUnit::ArticleLine, 85);
    probe.Press(kOnUpArrow);
    EXPECT_EQ(ItemFormUnit::ArticleLine, 84);
    EXPECT_TRUE(item.ScrollTimer->Enabled());
    ASSERT_TRUE(QTest::qWaitFor([] { return ItemFormUnit::ArticleLine == 82; }, 5000));
    probe.Release(kOnUpArrow);
    EXPECT_FALSE(item.ScrollTimer->Enabled());
    EXPECT_EQ(item.ArticleText->TopLine(), ItemFormUnit::ArticleLine);
    EXPECT_EQ(item.ScrollerPimp->Top(), 21 + ItemFormUnit::ArticleLine * 336 / 169);
}

// Trunc(10 x 100 / 336) = 2 lines, and the thumb at Trunc(2 x 336 / 100) + 21.
TEST_F(ItemScroll, DraggingTheThumbScrollsInProportion) {
    TItemForm& item = OpenArticle(131);
    ASSERT_EQ(ItemFormUnit::ArticleMaxLine, 100);
    Testing::FormProbe probe(item);
    probe.Move(QPoint(362, 25));
    probe.Press(QPoint(362, 25));
    EXPECT_TRUE(ItemFormUnit::ThumbDragging);
    EXPECT_EQ(ItemFormUnit::ThumbGrabY, 4);
    probe.Move(QPoint(362, 35));
    EXPECT_EQ(ItemFormUnit::ArticleLine, 2);
    EXPECT_EQ(item.ScrollerPimp->Top(), 27);
    EXPECT_EQ(item.ArticleText->TopLine(), 2);
    // A pixel moves no line; the thumb stays where the lines put it.
    probe.Move(QPoint(362, 27 + 5));
    EXPECT_EQ(ItemFormUnit::ArticleLine, 2);
    probe.Move(QPoint(362, 400));
    EXPECT_EQ(ItemFormUnit::ArticleLine, 100);
    EXPECT_EQ(item.ScrollerPimp->Top(), 357);
    probe.Release(QPoint(362, 400));
    EXPECT_FALSE(ItemFormUnit::ThumbDragging);
}

// Another button's press, released away from the control, brings no release
// to it: the timer stops at its next tick, and the drag at the next move.
TEST_F(ItemScroll, AnotherButtonReleasedElsewhereEndsTheRepeatAndTheDrag) {
    TItemForm& item = OpenArticle(200);
    Testing::FormProbe probe(item);
    probe.Press(kOnDownArrow, Qt::RightButton);
    probe.Release(kOnBackground, Qt::RightButton);
    EXPECT_EQ(ItemFormUnit::ArticleLine, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item.ScrollTimer->Enabled(); }, 5000));
    EXPECT_EQ(ItemFormUnit::ArticleLine, 1);
    EXPECT_EQ(item.ScrollTimer->Interval(), 600);

    probe.Move(QPoint(362, 30));
    probe.Press(QPoint(362, 30), Qt::RightButton);
    EXPECT_TRUE(ItemFormUnit::ThumbDragging);
    probe.Release(kOnBackground, Qt::RightButton);
    probe.Move(QPoint(362, 30));
    probe.Move(QPoint(362, 40));
    EXPECT_FALSE(ItemFormUnit::ThumbDragging);
    EXPECT_EQ(ItemFormUnit::ArticleLine, 1);
}

// A short article has no line to scroll; the arrows bring its ends into
// view, which matters when it does not quite fit.
TEST_F(ItemScroll, AShortArticleOnlyShowsItsEnds) {
    TItemForm& item = OpenArticle(31);
    EXPECT_EQ(ItemFormUnit::ArticleMaxLine, 0);
    Testing::FormProbe probe(item);
    probe.Click(kOnDownArrow);
    EXPECT_EQ(ItemFormUnit::ArticleLine, 0);
    EXPECT_EQ(item.ScrollerPimp->Top(), 21);
    EXPECT_FALSE(item.ScrollTimer->Enabled());
    const int lastScreenfulTop = item.ArticleText->TopLine();
    EXPECT_GT(lastScreenfulTop, 0);
    probe.Click(kOnUpArrow);
    EXPECT_EQ(item.ArticleText->TopLine(), 0);
    probe.Move(QPoint(362, 25));
    probe.Press(QPoint(362, 25));
    probe.Move(QPoint(362, 300));
    probe.Release(QPoint(362, 300));
    EXPECT_EQ(item.ScrollerPimp->Top(), 21);
    EXPECT_EQ(item.ArticleText->TopLine(), lastScreenfulTop);
}

// After the end is reached the last screenful shows whole: no line is cut
// at the box's bottom edge. An article of 29 lines has no line to scroll
// but does not quite fit; 32 lines have one.
TEST_F(ItemScroll, TheEndShowsTheLastLineWhole) {
    for (const int lines : {29, 32}) {
        TItemForm& item = OpenArticle(lines);
        Testing::FormProbe probe(item);
        probe.Click(kOnDownArrow);
        EXPECT_GT(item.ArticleText->TopLine(), 0) << lines;
        const QImage grab = probe.Grab();
        // The box's last two pixel rows hold no text.
        for (int y = 14 + 370 - 2; y < 14 + 370; ++y) {
            for (int x = 4; x < 4 + 349; ++x) {
                ASSERT_EQ(grab.pixel(x, y), qRgb(255, 255, 255))
                    << lines << " lines, " << x << "," << y;
            }
        }
    }
}

// An article of text lines, a red picture 200 pixels wide, and more lines.
std::string ArticleWithPicture(int linesBefore, int pictureHeight, int linesAfter) {
    const auto line = [](int number) { return "Line " + std::to_string(number) + "\\par "; };
    std::string rtf = "{\\rtf1\\ansi ";
    for (int number = 1; number <= linesBefore; ++number) {
        rtf += line(number);
    }
    rtf += "{\\pict\\pngblip\\picw4\\pich2\\picwgoal3000\\pichgoal" +
           std::to_string(pictureHeight * 15) + " " + RedPngHex() + "}";
    if (linesAfter > 0) {
        rtf += "\\par ";
    }
    for (int number = linesBefore + 1; number <= linesBefore + linesAfter; ++number) {
        rtf += line(number);
    }
    return rtf + "}";
}

// Where the box lies on the page, (4, 14), 349 x 370, and a column of the
// picture, which stands at its left.
constexpr int kBoxTop = 14;
constexpr int kBoxBottom = 14 + 370;
constexpr int kInPicture = 4 + 1 + 100;
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

bool InkBetween(const QImage& grab, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
        for (int x = 4; x < 4 + 349; ++x) {
            if (grab.pixel(x, y) != kWhite) {
                return true;
            }
        }
    }
    return false;
}

// An article that ends with a picture taller than the room its last lines
// leave, or that is itself its last line and taller than the box: the last
// screenful fills the view, its last line one margin above the box's bottom
// edge and the picture cut by its top edge.
TEST_F(ItemScroll, TheEndFillsTheViewAboveATallPicture) {
    const struct {
        const char* what;
        int linesAfter;
        int pictureHeight;
    } rows[] = {
        {"five lines after", 5, 330},
        {"one line after", 1, 360},
        {"the picture last, taller than the box", 0, 2000},
    };
    for (const auto& row : rows) {
        disc.Write("articles/map.rtf", ArticleWithPicture(40, row.pictureHeight, row.linesAfter));
        Open("article=articles\\map.rtf\n");
        TItemForm& item = *page;
        ASSERT_EQ(item.ArticleText->LineCount(), 41 + row.linesAfter) << row.what;
        Testing::FormProbe probe(item);
        probe.Move(QPoint(362, 25));
        probe.Press(QPoint(362, 25));
        probe.Move(QPoint(362, 400));
        probe.Release(QPoint(362, 400));
        ASSERT_EQ(ItemFormUnit::ArticleLine, ItemFormUnit::ArticleMaxLine) << row.what;
        const QImage grab = probe.Grab();
        EXPECT_EQ(item.ArticleText->TopLine(), 40) << row.what;
        // A few lines take far less than half the box: the picture reaches
        // from the top edge to beyond the middle.
        EXPECT_EQ(grab.pixel(kInPicture, kBoxTop), kRed) << row.what;
        EXPECT_EQ(grab.pixel(kInPicture, (kBoxTop + kBoxBottom) / 2), kRed) << row.what;
        EXPECT_TRUE(InkBetween(grab, kBoxBottom - 10, kBoxBottom - 1)) << row.what;
        EXPECT_FALSE(InkBetween(grab, kBoxBottom - 1, kBoxBottom)) << row.what;
    }
}

// One line up from the end brings the cut picture whole into view.
TEST_F(ItemScroll, ALineUpFromTheEndShowsTheCutPictureWhole) {
    disc.Write("articles/map.rtf", ArticleWithPicture(40, 330, 5));
    Open("article=articles\\map.rtf\n");
    TItemForm& item = *page;
    Testing::FormProbe probe(item);
    probe.Move(QPoint(362, 25));
    probe.Press(QPoint(362, 25));
    probe.Move(QPoint(362, 400));
    probe.Release(QPoint(362, 400));
    probe.Click(kOnUpArrow);
    const QImage grab = probe.Grab();
    EXPECT_EQ(item.ArticleText->TopLine(), 40);
    EXPECT_EQ(grab.pixel(kInPicture, kBoxTop), kWhite);
    EXPECT_EQ(grab.pixel(kInPicture, kBoxTop + 1), kRed);
    EXPECT_EQ(grab.pixel(kInPicture, kBoxTop + 330), kRed);
}

// An article that begins with a picture taller than the box opens at its
// start: the picture's top one margin below the box's top edge.
TEST_F(ItemScroll, AnArticleOpensAtItsStartAboveATallPicture) {
    disc.Write("articles/map.rtf", ArticleWithPicture(0, 2000, 5));
    Open("article=articles\\map.rtf\n");
    const QImage grab = Testing::FormProbe(*page).Grab();
    EXPECT_EQ(page->ArticleText->TopLine(), 0);
    EXPECT_EQ(grab.pixel(kInPicture, kBoxTop), kWhite);
    EXPECT_EQ(grab.pixel(kInPicture, kBoxTop + 1), kRed);
}

// The page counts every line it scrolls, so the box must not move by itself.
TEST_F(ItemScroll, TheBoxTakesNoFocusAndIgnoresTheWheel) {
    TItemForm& item = OpenArticle(100);
    Testing::FormProbe probe(item);
    probe.Click(QPoint(100, 100));
    EXPECT_FALSE(item.ArticleText->Focused());
    EXPECT_TRUE(item.FocusButton->Focused());
    QWheelEvent wheel(QPointF(100, 100), QPointF(item.mapToGlobal(QPoint(100, 100))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(item.ArticleText->Widget(), &wheel);
    QTest::keyClick(item.ArticleText->Widget(), Qt::Key_PageDown);
    // A drag that leaves the text would scroll it along with a selection,
    // at a pace of its own: the wait spans a few of those steps.
    probe.Press(QPoint(100, 100));
    probe.Move(QPoint(100, 395));
    QTest::qWait(300);
    probe.Release(QPoint(100, 395));
    const auto* box = static_cast<const QAbstractScrollArea*>(item.ArticleText->Widget());
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_EQ(item.ArticleText->TopLine(), 0);
}

// A wheel step scrolls three lines over the article, through the same count,
// requests and thumb as the arrows, and flips one picture over the gallery
// strip, as its arrows do; elsewhere it does nothing. 200 lines leave 169 to
// scroll; the thumb stands at Trunc(line x 336 / 169) + 21.
enum class WheelFrom { Top, End, LastPicture };

// Drags the thumb from its top to below the column: the article's end.
void DragThumbToTheEnd(Testing::FormProbe& probe) {
    probe.Move(QPoint(362, 25));
    probe.Press(QPoint(362, 25));
    probe.Move(QPoint(362, 400));
    probe.Release(QPoint(362, 400));
}

// Brings a page of 200 lines and three pictures to where a row starts.
void StartFrom(WheelFrom from, Testing::FormProbe& probe, const char* what) {
    if (from == WheelFrom::End) {
        DragThumbToTheEnd(probe);
        EXPECT_EQ(ItemFormUnit::ArticleLine, 169) << what;
    }
    if (from == WheelFrom::LastPicture) {
        probe.Click(kOnNext);
        probe.Click(kOnNext);
        EXPECT_EQ(ItemFormUnit::PictureNo, 3) << what;
    }
}

struct WheelCase {
    const char* what;
    WheelFrom from;
    QPoint at;
    std::vector<int> turns;
    int line;
    // The box's top line; none from the end, whose last screenful may start
    // below the last line of the count: the view then moves as the count does.
    std::optional<int> topLine;
    int thumbTop;
    int pictureNo;
};

TEST_F(ItemScroll, TheWheelScrollsTheArticleAndFlipsTheGallery) {
    const WheelCase rows[] = {
        {"a step down over the text", WheelFrom::Top, QPoint(100, 100), {-120}, 3, 3, 26, 1},
        {"a step down over the scroll column",
         WheelFrom::Top,
         QPoint(365, 200),
         {-120},
         3,
         3,
         26,
         1},
        {"a step down over the up arrow", WheelFrom::Top, kOnUpArrow, {-120}, 3, 3, 26, 1},
        {"two steps in one turn", WheelFrom::Top, QPoint(100, 100), {-240}, 6, 6, 32, 1},
        {"parts short of a step", WheelFrom::Top, QPoint(100, 100), {-40, -40, -39}, 0, 0, 21, 1},
        {"parts that make a step", WheelFrom::Top, QPoint(100, 100), {-40, -40, -40}, 3, 3, 26, 1},
        {"a part left over counts towards the next step",
         WheelFrom::Top,
         QPoint(100, 100),
         {-100, -100},
         3,
         3,
         26,
         1},
        {"parts back and forth cancel",
         WheelFrom::Top,
         QPoint(100, 100),
         {-60, 60, -60},
         0,
         0,
         21,
         1},
        {"a step up at the top", WheelFrom::Top, QPoint(100, 100), {120}, 0, 0, 21, 1},
        {"a step up from the end",
         WheelFrom::End,
         QPoint(100, 100),
         {120},
         166,
         std::nullopt,
         351,
         1},
        {"a step down at the end",
         WheelFrom::End,
         QPoint(100, 100),
         {-120},
         169,
         std::nullopt,
         357,
         1},
        {"a step down over the picture", WheelFrom::Top, kOnPicture, {-120}, 0, 0, 21, 2},
        {"a step down over the number", WheelFrom::Top, kOnNumber, {-120}, 0, 0, 21, 2},
        {"two steps down over an arrow", WheelFrom::Top, kOnPrev, {-240}, 0, 0, 21, 3},
        {"a step up on the first picture", WheelFrom::Top, kOnNext, {120}, 0, 0, 21, 1},
        {"a step down on the last picture",
         WheelFrom::LastPicture,
         kOnPicture,
         {-120},
         0,
         0,
         21,
         3},
        {"steps up past the first picture", WheelFrom::LastPicture, kOnPicture, {360}, 0, 0, 21, 1},
        {"over a button", WheelFrom::Top, kOnButtonA, {-120}, 0, 0, 21, 1},
        {"over the background", WheelFrom::Top, QPoint(440, 200), {-120}, 0, 0, 21, 1},
    };
    disc.Write("articles/lines.txt", ArticleOfLines(200));
    disc.WriteContent("shots/three.il",
                      "[shots\\wide.bmp]\n[shots\\small.jpg]\n[shots\\tiny.bx]\n");
    for (const WheelCase& row : rows) {
        TItemForm& item =
            Open("article=articles\\lines.txt\nimagelist=shots\\three.il\nCaptionA=A\n");
        Testing::FormProbe probe(item);
        StartFrom(row.from, probe, row.what);
        const int lineBefore = ItemFormUnit::ArticleLine;
        const int topLineBefore = item.ArticleText->TopLine();
        for (const int turn : row.turns) {
            probe.Wheel(row.at, turn);
        }
        EXPECT_EQ(ItemFormUnit::ArticleLine, row.line) << row.what;
        EXPECT_EQ(item.ArticleText->TopLine(),
                  row.topLine.value_or(topLineBefore + row.line - lineBefore))
            << row.what;
        EXPECT_EQ(item.ScrollerPimp->Top(), row.thumbTop) << row.what;
        EXPECT_EQ(ItemFormUnit::PictureNo, row.pictureNo) << row.what;
        EXPECT_EQ(item.PicNo->Caption(), std::to_string(row.pictureNo)) << row.what;
    }
}

// The wheel leaves what a held button does as it was: the picture held
// enlarged stays the one pressed.
TEST_F(ItemScroll, TheWheelFlipsNoPictureWhileItIsEnlarged) {
    disc.WriteContent("shots/two.il", "[shots\\wide.bmp]\n[shots\\small.jpg]\n");
    TItemForm& item = Open("article=articles\\short.txt\nimagelist=shots\\two.il\n");
    Testing::FormProbe probe(item);
    probe.Press(kOnPicture);
    probe.Wheel(kOnPicture, -120);
    EXPECT_EQ(ItemFormUnit::PictureNo, 1);
    EXPECT_EQ(item.ScreenShot->Picture().Width(), 640);
    probe.Release(kOnPicture);
    probe.Wheel(kOnPicture, -120);
    EXPECT_EQ(ItemFormUnit::PictureNo, 2);
    EXPECT_EQ(item.ScreenShot->Picture().Width(), 100);
}

// The scrolling keys move the article through the same count, requests and
// thumb as its arrows, a page key by 30 of the 31 lines the box shows, Home
// and End to the ends; Left and Right flip the gallery as its arrows do.
// 200 lines leave 169 to scroll; the thumb stands at
// Trunc(line x 336 / 169) + 21.
// The box's top line: kLikeTheMouse where the keys reach the end, whose last
// screenful may start below the last line of the count, so the box must stand
// where dragging the thumb to the end leaves it; none where the view moves as
// the count does.
constexpr int kLikeTheMouse = -1;

struct KeyScrollCase {
    const char* what;
    WheelFrom from;
    std::vector<Qt::Key> keys;
    int line;
    std::optional<int> topLine;
    int thumbTop;
    int pictureNo;
};

TEST_F(ItemScroll, KeysScrollTheArticleAndFlipTheGalleryAsTheArrowsDo) {
    const KeyScrollCase rows[] = {
        {"down", WheelFrom::Top, {Qt::Key_Down}, 1, 1, 22, 1},
        {"up at the top", WheelFrom::Top, {Qt::Key_Up}, 0, 0, 21, 1},
        {"page down", WheelFrom::Top, {Qt::Key_PageDown}, 30, 30, 80, 1},
        {"page down, then up", WheelFrom::Top, {Qt::Key_PageDown, Qt::Key_Up}, 29, 29, 78, 1},
        {"page down past the end", WheelFrom::Top, std::vector<Qt::Key>(6, Qt::Key_PageDown), 169,
         kLikeTheMouse, 357, 1},
        {"end", WheelFrom::Top, {Qt::Key_End}, 169, kLikeTheMouse, 357, 1},
        {"home at the top", WheelFrom::Top, {Qt::Key_Home}, 0, 0, 21, 1},
        {"up from the end", WheelFrom::End, {Qt::Key_Up}, 168, std::nullopt, 355, 1},
        {"down at the end", WheelFrom::End, {Qt::Key_Down}, 169, kLikeTheMouse, 357, 1},
        {"page up from the end", WheelFrom::End, {Qt::Key_PageUp}, 139, std::nullopt, 297, 1},
        {"home from the end", WheelFrom::End, {Qt::Key_Home}, 0, 0, 21, 1},
        {"right", WheelFrom::Top, {Qt::Key_Right}, 0, 0, 21, 2},
        {"left on the first picture", WheelFrom::Top, {Qt::Key_Left}, 0, 0, 21, 1},
        {"right on the last picture", WheelFrom::LastPicture, {Qt::Key_Right}, 0, 0, 21, 3},
        {"left from the last picture", WheelFrom::LastPicture, {Qt::Key_Left}, 0, 0, 21, 2},
    };
    disc.Write("articles/lines.txt", ArticleOfLines(200));
    disc.WriteContent("shots/three.il",
                      "[shots\\wide.bmp]\n[shots\\small.jpg]\n[shots\\tiny.bx]\n");
    int endTopLine = 0;
    {
        TItemForm& item = Open("article=articles\\lines.txt\n");
        Testing::FormProbe probe(item);
        DragThumbToTheEnd(probe);
        endTopLine = item.ArticleText->TopLine();
    }
    for (const KeyScrollCase& row : rows) {
        TItemForm& item = Open("article=articles\\lines.txt\nimagelist=shots\\three.il\n");
        Testing::FormProbe probe(item);
        StartFrom(row.from, probe, row.what);
        const int lineBefore = ItemFormUnit::ArticleLine;
        const int topLineBefore = item.ArticleText->TopLine();
        for (const Qt::Key key : row.keys) {
            PressKey(item, key);
        }
        EXPECT_EQ(ItemFormUnit::ArticleLine, row.line) << row.what;
        const int topLine = row.topLine.value_or(topLineBefore + row.line - lineBefore);
        EXPECT_EQ(item.ArticleText->TopLine(), topLine == kLikeTheMouse ? endTopLine : topLine)
            << row.what;
        EXPECT_EQ(item.ScrollerPimp->Top(), row.thumbTop) << row.what;
        EXPECT_EQ(ItemFormUnit::PictureNo, row.pictureNo) << row.what;
        EXPECT_FALSE(item.ScrollTimer->Enabled()) << row.what;
    }
}

// The hidden button that holds the focus hears no key before the page does:
// the keys work the same while it has the focus, and Tab leaves the focus
// where it is, never on the article box.
TEST_F(ItemScroll, KeysReachThePageWhileTheHiddenButtonHasTheFocus) {
    TItemForm& item = Open("article=articles\\short.txt\nCaptionA=A\n");
    item.FocusButton->SetFocus();
    ASSERT_EQ(item.focusWidget(), item.FocusButton->Widget());
    PressKey(item, Qt::Key_Tab);
    EXPECT_EQ(item.MenuLabel01->Font().Color(), Assets::HighlightColor);
    PressKey(item, Qt::Key_Tab);
    PressKey(item, Qt::Key_Tab);
    EXPECT_EQ(item.focusWidget(), item.FocusButton->Widget());
    EXPECT_FALSE(item.ArticleText->Focused());
}

// Printing runs against a private CUPS scheduler (tests/support/with-cups.sh)
// or with none at all; elsewhere these tests skip, so that a developer's
// own printer never prints them.
class ItemPrint : public ItemPage {
  protected:
    static std::string Record() {
        const char* record = std::getenv("DEMOCD_PRINT_RECORD");
        return record == nullptr ? std::string() : record;
    }

    static std::string Run(const std::string& command) {
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) {
                output.append(buffer, count);
            }
            pclose(pipe);
        }
        return output;
    }
};

TEST_F(ItemPrint, PrintsTheWholeArticleOnTheDefaultPrinter) {
    if (Record().empty()) {
        GTEST_SKIP() << "needs the private CUPS scheduler of with-cups.sh";
    }
    // A red title over six hundred lines, in RTF.
    std::string article =
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\fs40\\cf1 Title\\cf0\\fs20\\par ";
    for (int line = 1; line <= 600; ++line) {
        article += "Line " + std::to_string(line) + "\\par ";
    }
    disc.Write("articles/lines.rtf", article + "}");
    Open("article=articles\\lines.rtf\nCaptionA=PRINT\nActionA=print\n");
    Testing::FormProbe(*page).Click(kOnButtonA);
    const std::filesystem::path title = std::filesystem::path(Record()) / "job-1.title";
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(title); }, 30000));
    EXPECT_EQ(Testing::ReadText(title), "Article\n");
    const std::string data = (std::filesystem::path(Record()) / "job-1.data").string();
    const std::string text = Run("pdftotext -layout '" + data + "' -");
    EXPECT_NE(text.find("Line 1\n"), std::string::npos);
    EXPECT_NE(text.find("Line 600"), std::string::npos);
    // Page after page: pdftotext ends each page with a form feed.
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2);
    // In colour: the title is red on paper too.
    const std::string firstPage = (std::filesystem::path(Record()) / "page").string();
    Run("pdftoppm -r 50 -f 1 -l 1 -singlefile -png '" + data + "' '" + firstPage + "'");
    const QImage paper(QString::fromStdString(firstPage + ".png"));
    ASSERT_FALSE(paper.isNull());
    bool red = false;
    for (int y = 0; y < paper.height() && !red; ++y) {
        for (int x = 0; x < paper.width() && !red; ++x) {
            const QRgb pixel = paper.pixel(x, y);
            red = qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_EQ(page->MenuBox01->BrushColor(), Assets::BoxColor);
}

TEST_F(ItemPrint, WithoutAPrinterTheErrorShowsAndTheBoxStaysBlack) {
    if (std::getenv("DEMOCD_NO_PRINTER") == nullptr) {
        GTEST_SKIP() << "needs a run without any printer";
    }
    disc.Write("articles/lines.txt", ArticleOfLines(40));
    Open("article=articles\\lines.txt\nCaptionA=PRINT\nActionA=print\n");
    Testing::ErrorBoxWatcher errorBoxes;
    Testing::FormProbe probe(*page);
    probe.Click(kOnButtonA);
    ASSERT_EQ(errorBoxes.Boxes().size(), 1u);
    EXPECT_EQ(errorBoxes.Boxes().front().text, "There is no default printer currently selected.");
    EXPECT_EQ(page->MenuBox01->BrushColor(), Ui::clBlack);
    // The next release over the label makes it grey again.
    probe.Press(kOutside, Qt::RightButton);
    probe.Release(kOnButtonA, Qt::RightButton);
    EXPECT_EQ(page->MenuBox01->BrushColor(), Assets::BoxColor);
}

TEST_F(ItemPage, IsForgottenWhenDestroyed) {
    Open("");
    ASSERT_EQ(ItemForm, page.data());
    delete page;
    EXPECT_EQ(ItemForm, nullptr);
}

// Neither Esc nor anything but the back button or the window system ends
// the modal showing.
TEST_F(ItemPage, ClosesOnlyByTheBackButtonOrTheWindowSystem) {
    Open("");
    bool visibleAfterEscape = false;
    QTimer::singleShot(0, page, [this, &visibleAfterEscape] {
        QTest::keyClick(page, Qt::Key_Escape);
        visibleAfterEscape = page->isVisible();
        Testing::FormProbe(*page).Click(kOnBack);
    });
    page->ShowModal();
    EXPECT_TRUE(visibleAfterEscape);

    QTimer::singleShot(0, page, [this] { page->windowHandle()->close(); });
    page->ShowModal();
    EXPECT_FALSE(page->isVisible());
}

}  // namespace
