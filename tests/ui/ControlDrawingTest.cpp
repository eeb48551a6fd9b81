/*
 * Draws small forms off-screen through FormProbe and checks the pixels each control leaves. The
 * tests cover label line breaks, wrapping, alignment, transparency and auto-size, shape outlines,
 * image placement and nearest-pixel scaling, the form's pixel ratio, and windowed controls staying
 * above drawn ones. The form shows black where nothing is drawn. Inked, RowPattern and InkColumns
 * reduce a grabbed image to inked rows and column extents, so the label tests do not depend on
 * exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "FormProbe.h"
#include "ui/FontResolver.h"
#include "ui/TBitmapGraphic.h"
#include "ui/TButton.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TShape.h"

namespace {

constexpr Ui::TColor kGrey = 0x656565;
constexpr Ui::TColor kGold = 0x00D2F5;

QRgb Rgb(Ui::TColor color) {
    return Ui::ToQColor(color).rgb();
}

// Returns on the first pixel that is not pure black, so only an all-black area scans fully.
bool Inked(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                return true;
            }
        }
    }
    return false;
}

// Which text rows of a box on black hold ink: "#" for a row with ink, "."
// for an empty one, rows of the given pitch from the top of the box.
std::string RowPattern(const QImage& image, const QRect& box, int pitch) {
    std::string pattern;
    // Only whole rows that fit the box are tested. A box 5 × pitch tall gives five characters; a
    // partial row at the bottom is dropped.
    for (int top = box.top(); top + pitch - 1 <= box.bottom(); top += pitch) {
        pattern += Inked(image, QRect(box.left(), top, box.width(), pitch)) ? '#' : '.';
    }
    return pattern;
}

// The horizontal extent of the pixels of a colour within a box.
std::pair<int, int> InkColumns(const QImage& image, const QRect& box, QRgb ink) {
    // These start past the box on either side, so a box without the colour returns first > last.
    // For example, columns 10 to 289 give {290, 9}.
    int first = box.right() + 1;
    int last = box.left() - 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (image.pixel(x, y) == ink) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

class DrawingForm : public Ui::TForm {
  public:
    DrawingForm() : Ui::TForm(nullptr) { SetClientSize(300, 200); }
};

Ui::TLabel* AddLabel(Ui::TForm& form, const std::string& caption, QRect box) {
    auto* label = form.Add<Ui::TLabel>("Label");
    label->SetBounds(box.x(), box.y(), box.width(), box.height());
    label->Font().SetName("PragmaticaCTT");
    label->Font().SetHeight(-15);
    label->Font().SetColor(Ui::clWhite);
    // Transparent, so the black form shows around the glyphs, which the ink helpers rely on.
    label->SetTransparent(true);
    label->SetCaption(caption);
    return label;
}

TEST(LabelDrawing, EveryLineEndStartsARowAndTextIsCutAtTheBox) {
    struct Row {
        const char* caption;
        const char* rows;
    };
    // \r, \n and \r\n each start one row. "a\r\rb" leaves an empty row between. "a&b" stays a
    // single row. Seven lines in a four-row box give "####." because text below the box is cut.
    for (const Row& row : {Row{"one", "#...."}, Row{"one\rtwo", "##..."}, Row{"one\ntwo", "##..."},
                           Row{"one\r\ntwo", "##..."}, Row{"a\r\rb", "#.#.."}, Row{"a&b", "#...."},
                           Row{"a\rb\rc\rd\re\rf\rg", "####."}}) {
        DrawingForm form;
        Ui::TLabel* label = AddLabel(form, row.caption, {});
        // The row pitch is the resolved font's line height, so the expected patterns hold for
        // whatever font is found.
        const int pitch = Ui::ResolveFont(label->Font()).metrics.height();
        label->SetBounds(10, 10, 200, 4 * pitch);  // room for four rows
        Testing::FormProbe probe(form);
        const QImage image = probe.Grab();
        // The box read is one row taller than the label, so the fifth character checks that
        // nothing is drawn below it.
        EXPECT_EQ(RowPattern(image, QRect(10, 10, 200, 5 * pitch), pitch), row.rows) << row.caption;
    }
}

TEST(LabelDrawing, WrapsAtWordsWithinItsWidth) {
    DrawingForm form;
    const QRect box(10, 10, 120, 150);
    Ui::TLabel* label = AddLabel(form, "wrapping words fill several rows of this box", box);
    const int pitch = Ui::ResolveFont(label->Font()).metrics.height();
    Testing::FormProbe probe(form);
    // Unwrapped, the sentence stays on the first row and runs to the right edge, where it is cut;
    // hence ink in the last three columns.
    EXPECT_EQ(RowPattern(probe.Grab(), box, pitch).substr(0, 3), "#..");
    EXPECT_TRUE(Inked(probe.Grab(), QRect(box.right() - 2, box.top(), 3, pitch)));

    label->SetWordWrap(true);
    // Grabbing again after the change shows the label redraws and the text now fills three rows.
    EXPECT_EQ(RowPattern(probe.Grab(), box, pitch).substr(0, 4), "###.");
}

TEST(LabelDrawing, AlignsEachRowInItsBox) {
    DrawingForm form;
    const QRect box(10, 10, 280, 40);
    Ui::TLabel* label = AddLabel(form, "EXIT", box);
    Testing::FormProbe probe(form);
    const auto [leftFirst, leftLast] = InkColumns(probe.Grab(), box, qRgb(255, 255, 255));
    EXPECT_LT(leftFirst, box.left() + 4);

    label->SetAlignment(Ui::TAlignment::taRightJustify);
    const auto [rightFirst, rightLast] = InkColumns(probe.Grab(), box, qRgb(255, 255, 255));
    EXPECT_GT(rightLast, box.right() - 4);
    // The ink width is unchanged between the two alignments, so the row was moved whole rather
    // than cut.
    EXPECT_EQ(rightLast - rightFirst, leftLast - leftFirst);
}

TEST(LabelDrawing, TransparentLabelLetsWhatLiesBeneathShow) {
    DrawingForm form;
    auto* shape = form.Add<Ui::TShape>("Below");
    shape->SetBounds(0, 0, 300, 200);
    shape->SetPenWidth(0);
    shape->SetBrushColor(kGrey);
    Ui::TLabel* label = AddLabel(form, "x", QRect(10, 10, 100, 30));
    Testing::FormProbe probe(form);
    // A point inside the label's box (10–109, 10–39), far right of the single left-aligned glyph,
    // so only the label's background decides its colour.
    EXPECT_EQ(probe.Pixel(100, 35), Rgb(kGrey));

    label->SetTransparent(false);
    label->SetColor(kGold);
    EXPECT_EQ(probe.Pixel(100, 35), Rgb(kGold));
}

TEST(LabelDrawing, AutoSizeFollowsEveryTextChange) {
    DrawingForm form;
    Ui::TLabel* label = AddLabel(form, "", QRect(50, 10, 65, 17));
    label->SetAutoSize(true);
    const int blankWidth = label->Width();
    EXPECT_GT(blankWidth, 0);  // an empty label keeps one blank row
    EXPECT_GT(label->Height(), 0);

    label->SetCaption("a much longer entry name");
    EXPECT_GT(label->Width(), 100);
    const int oneRow = label->Height();
    label->SetCaption("two\rrows");
    // Each \r adds one row height, and Left staying at 50 shows auto-size grows right and down.
    EXPECT_EQ(label->Height(), 2 * oneRow);
    EXPECT_EQ(label->Left(), 50);
}

TEST(ShapeDrawing, OutlineLiesInsideTheBoundsAroundTheFill) {
    DrawingForm form;
    auto* box = form.Add<Ui::TShape>("Box");
    // The 2-pixel pen lies inside the bounds: (0, 48) and (1, 49) are outline and the fill starts
    // at (2, 50). The last pixel is (0+125−1, 48+35−1) = (124, 82), so (125, 82) is outside and
    // black.
    box->SetBounds(0, 48, 125, 35);
    box->SetBrushColor(kGrey);
    box->SetPenColor(Ui::clWhite);
    box->SetPenWidth(2);
    auto* frame = form.Add<Ui::TShape>("Frame");
    frame->SetBounds(150, 48, 40, 40);
    // bsClear leaves the inside unpainted, so the frame's centre (170, 68) stays black.
    frame->SetBrushStyle(Ui::TBrushStyle::bsClear);
    frame->SetPenColor(Ui::clWhite);
    frame->SetPenWidth(2);
    Testing::FormProbe probe(form);
    const QImage image = probe.Grab();

    struct Probe {
        QPoint point;
        QRgb colour;
    };
    const QRgb white = qRgb(255, 255, 255);
    for (const Probe& p : {Probe{{0, 48}, white}, Probe{{1, 49}, white}, Probe{{2, 50}, Rgb(kGrey)},
                           Probe{{122, 80}, Rgb(kGrey)}, Probe{{123, 81}, white},
                           Probe{{124, 82}, white}, Probe{{125, 82}, qRgb(0, 0, 0)},
                           Probe{{151, 49}, white}, Probe{{170, 68}, qRgb(0, 0, 0)}}) {
        EXPECT_EQ(image.pixel(p.point), p.colour) << p.point.x() << "," << p.point.y();
    }
}

TEST(ImageDrawing, PlacesThePictureByStretchAndCenter) {
    struct Row {
        bool stretch;
        bool center;
        QSize picture;
        QRect expected;
    };
    // A box at (10, 20) of 125 x 94.
    for (const Row& row : {
             // Stretch wins over center and fills the box. Centring 100 × 80 gives left 10 +
             // (125−100)/2 = 22 and top 20 + (94−80)/2 = 27. For 640 × 480, (125−640)/2 truncates
             // to −257 and (94−480)/2 is −193. For 126 × 95, −1/2 truncates to 0, so the origin is
             // kept.
             Row{true, false, {640, 480}, {10, 20, 125, 94}},
             Row{true, true, {32, 32}, {10, 20, 125, 94}},
             Row{false, true, {100, 80}, {22, 27, 100, 80}},
             Row{false, true, {640, 480}, {10 - 257, 20 - 193, 640, 480}},  // odd excess: -257
             Row{false, true, {126, 95}, {10, 20, 126, 95}},  // one too many: cut right and below
             Row{false, false, {32, 32}, {10, 20, 32, 32}},
         }) {
        DrawingForm form;
        auto* image = form.Add<Ui::TImage>("Image");
        image->SetBounds(10, 20, 125, 94);
        image->SetStretch(row.stretch);
        image->SetCenter(row.center);
        QImage picture(row.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        image->Picture().SetGraphic(std::make_shared<Ui::TBitmapGraphic>(picture));
        // DestRect is in form coordinates, as the box's own (10, 20) in every expected value
        // shows.
        EXPECT_EQ(image->DestRect(), row.expected);
    }
}

TEST(ImageDrawing, EmptyPictureDrawsNothingAndAutoSizeTakesThePictureSize) {
    DrawingForm form;
    auto* below = form.Add<Ui::TShape>("Below");
    below->SetBounds(0, 0, 300, 200);
    below->SetBrushColor(kGrey);
    auto* image = form.Add<Ui::TImage>("Image");
    image->SetBounds(0, 0, 125, 94);
    image->SetAutoSize(true);
    Testing::FormProbe probe(form);
    // Without a picture the image draws nothing, so the grey shape shows inside its bounds.
    EXPECT_EQ(probe.Pixel(60, 40), Rgb(kGrey));

    QImage picture(44, 14, QImage::Format_RGB32);
    picture.fill(Qt::red);
    image->Picture().SetGraphic(std::make_shared<Ui::TBitmapGraphic>(picture));
    // Auto-size keeps the origin and takes the picture's 44 × 14, so (43, 13) is its last red
    // pixel and (44, 13) is already the grey beneath.
    EXPECT_EQ(image->BoundsRect(), QRect(0, 0, 44, 14));
    EXPECT_EQ(probe.Pixel(43, 13), qRgb(255, 0, 0));
    EXPECT_EQ(probe.Pixel(44, 13), Rgb(kGrey));
}

TEST(ImageDrawing, StretchingPicksTheNearestPixelWithoutFiltering) {
    // Four columns of distinct colours stretched to ten and shrunk to three.
    QImage source(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        // Red values 0, 60, 120 and 180 tell the four source columns apart.
        source.setPixel(x, 0, qRgb(x * 60, 0, 0));
    }
    const QImage wide = Ui::ScaleNearest(source, {10, 2});
    // Each expected column is x × 4 / 10 rounded down, for example x = 7 gives 2.8 → 2. The check
    // reads row 1, so the single source row must also be repeated downward.
    const int wideColumns[] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(wide.pixel(x, 1), source.pixel(wideColumns[x], 0)) << x;
    }
    const QImage narrow = Ui::ScaleNearest(source, {3, 1});
    // Shrinking follows the same rule: x × 4 / 3 rounded down gives 0, 1 and 2 (2.67 → 2), so
    // column 3 is dropped.
    const int narrowColumns[] = {0, 1, 2};
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(narrow.pixel(x, 0), source.pixel(narrowColumns[x], 0)) << x;
    }
}

TEST(FormGeometry, LogicalPixelsAreDevicePixels) {
    DrawingForm form;
    form.SetClientSize(640, 480);
    Testing::FormProbe probe(form);
    const QImage image = probe.Grab();
    EXPECT_EQ(image.size(), QSize(640, 480));
    // With a ratio of 1 the grab is exactly the client size, one device pixel per logical pixel.
    EXPECT_EQ(form.devicePixelRatio(), 1.0);
}

}  // namespace

namespace {

TEST(WindowedControls, LieAboveDrawnControlsAndClickThroughTheirWidget) {
    DrawingForm form;
    auto* button = form.Add<Ui::TButton>("FocusButton");
    button->SetBounds(20, 20, 89, 25);
    button->SetCaption("FocusButton");
    int clicks = 0;
    button->OnClick = [&](Ui::TComponent*) { ++clicks; };
    auto* cover = form.Add<Ui::TShape>("Cover");
    cover->SetBounds(0, 0, 300, 200);
    cover->SetBrushColor(kGold);
    Testing::FormProbe probe(form);

    // (60, 32) lies in the button, whose widget stays above the gold shape even though the shape
    // was added later and covers the whole form.
    EXPECT_NE(probe.Pixel(60, 32), Rgb(kGold));
    // ControlAt reports the drawn control at the point, the cover. The click still reaches the
    // button because it goes to its widget directly.
    EXPECT_EQ(form.ControlAt({60, 32}), cover);
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    button->Hide();
    // Once the button is hidden, the cover beneath it shows.
    EXPECT_EQ(probe.Pixel(60, 32), Rgb(kGold));
}

}  // namespace
