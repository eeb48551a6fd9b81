/*
 * Checks that widgets keep their logical sizes while drawing on twice the device pixels, covering
 * forms, plain and stretched bitmaps, label text, pictures in rich text, cursors, and the scaling
 * helper at whole and fractional factors. Each test builds a ScaledForm or a bare picture, grabs
 * it in device pixels, and maps each device pixel back to a logical one by dividing by kFactor.
 * HasDetailWithinLogicalPixels tells a drawing made at device resolution from one that was
 * enlarged afterwards. kFactor must equal the scale the process is started with.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "FormProbe.h"
#include "IconFixtures.h"
#include "PictureFixtures.h"
#include "pictures/CursorFiles.h"
#include "ui/TBitmapGraphic.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TRichEdit.h"

namespace {

// Must match the QT_SCALE_FACTOR the test process sets before start, because every expected device
// size and pixel index is multiplied or divided by it.
constexpr int kFactor = 2;

// A parentless form with a 60 x 40 logical client area, the surface most tests draw on.
class ScaledForm : public Ui::TForm {
  public:
    ScaledForm() : Ui::TForm(nullptr) { SetClientSize(60, 40); }
};

// A raster drawn at one device pixel a logical pixel and then enlarged has
// every aligned block of factor x factor device pixels in one colour; a
// drawing at the device's resolution has edges inside some of them.
bool HasDetailWithinLogicalPixels(const QImage& image) {
    // Only whole blocks are stepped over, so a trailing row or column narrower than the factor is
    // never examined: for an image 5 pixels wide, blocks start at x 0 and 2, and column 4 is
    // skipped.
    for (int y = 0; y + kFactor <= image.height(); y += kFactor) {
        for (int x = 0; x + kFactor <= image.width(); x += kFactor) {
            for (int dy = 0; dy < kFactor; ++dy) {
                for (int dx = 0; dx < kFactor; ++dx) {
                    // Each pixel of a block is compared with the block's top-left corner, and one
                    // difference is enough.
                    if (image.pixel(x + dx, y + dy) != image.pixel(x, y)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

TEST(ScaledScreen, FormsKeepTheirLogicalSizeOnTwiceTheDevicePixels) {
    ScaledForm form;
    Testing::FormProbe probe(form);
    EXPECT_EQ(form.size(), QSize(60, 40));
    EXPECT_EQ(form.devicePixelRatio(), kFactor);
    // The grab is in device pixels, so 60 x 40 logical gives 120 x 80.
    EXPECT_EQ(probe.Grab().size(), QSize(120, 80));
}

// Each picture pixel covers factor x factor device pixels, the colour it has
// at factor 1, drawn straight or stretched by the nearest pixel.
TEST(ScaledScreen, BitmapPixelsAreRepeatedWithoutBlur) {
    constexpr int kWidth = 3;
    constexpr int kHeight = 2;
    // Six distinct colours, one for each picture pixel, so each device pixel shows which picture
    // pixel painted it.
    const std::array<QRgb, kWidth* kHeight> colors = {qRgb(200, 0, 0), qRgb(0, 150, 0),
                                                      qRgb(0, 0, 250), qRgb(90, 90, 0),
                                                      qRgb(0, 70, 70), qRgb(255, 255, 255)};
    QImage rgb(kWidth, kHeight, QImage::Format_RGB32);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        rgb.setPixel(i % kWidth, i / kWidth, colors[i]);
    }
    // Palette indexes lie in 32-bit words, one row a word.
    alignas(4) static const std::array<std::uint8_t, 8> indexes = {0, 1, 2, 0, 3, 4, 5, 0};
    // Unused palette entries are opaque black, and the indexes refer only to the first six.
    std::vector<std::uint32_t> palette(256, 0xFF000000);
    std::copy(colors.begin(), colors.end(), palette.begin());
    const QImage indexed = Ui::ImageFromIndexes(kWidth, kHeight, 4, indexes, palette);
    ASSERT_FALSE(indexed.isNull());

    // The first two rows draw the picture at its own size; the third stretches 3 x 2 into 7 x 5
    // logical pixels.
    const struct {
        const char* what;
        std::shared_ptr<Ui::TGraphic> graphic;
        QSize box;
        bool stretch;
    } rows[] = {
        {"RGB picture", std::make_shared<Ui::TBitmapGraphic>(rgb), {kWidth, kHeight}, false},
        {"palette picture",
         std::make_shared<Ui::TBitmapGraphic>(indexed, Ui::TBitmapGraphic::KeepPalette{}),
         {kWidth, kHeight},
         false},
        {"stretched RGB picture", std::make_shared<Ui::TBitmapGraphic>(rgb), {7, 5}, true},
    };
    for (const auto& row : rows) {
        ScaledForm form;
        auto* image = form.Add<Ui::TImage>("Image");
        // The picture is offset from the form's corner, so it starts at device pixel 10,14.
        const QPoint at(5, 7);
        image->SetBounds(at.x(), at.y(), row.box.width(), row.box.height());
        image->SetStretch(row.stretch);
        image->Picture().SetGraphic(row.graphic);
        Testing::FormProbe probe(form);
        const QImage grab = probe.Grab();
        for (int y = 0; y < row.box.height() * kFactor; ++y) {
            for (int x = 0; x < row.box.width() * kFactor; ++x) {
                // Maps a device pixel to the picture pixel that nearest-pixel stretching picks. In
                // the stretched row, device x 9 is logical 4, and 4 x 3 / 7 truncates to column 1.
                // Without stretching the box equals the picture, and the ratio is 1.
                const int column = x / kFactor * kWidth / row.box.width();
                const int line = y / kFactor * kHeight / row.box.height();
                ASSERT_EQ(grab.pixel(at.x() * kFactor + x, at.y() * kFactor + y),
                          colors[line * kWidth + column])
                    << row.what << " at device pixel " << x << "," << y;
            }
        }
    }
}

TEST(ScaledScreen, LabelTextIsDrawnAtTheDeviceResolution) {
    ScaledForm form;
    auto* label = form.Add<Ui::TLabel>("Label");
    label->SetBounds(2, 2, 56, 30);
    label->Font().SetName("Arial");
    // A negative height sets a pixel size, as the font resolver tests show with -19 giving 19.
    label->Font().SetHeight(-15);
    label->Font().SetColor(Ui::clWhite);
    label->SetCaption("Sw");
    Testing::FormProbe probe(form);
    // The label's logical bounds 2,2 56 x 30 become device 4,4 112 x 60.
    const QImage text = probe.Grab().copy(QRect(4, 4, 112, 60));
    // Antialiased glyph edges rendered at factor 2 fall inside 2 x 2 blocks, which text enlarged
    // from factor 1 would not do.
    EXPECT_TRUE(HasDetailWithinLogicalPixels(text));
}

// Draws a strip half a logical pixel wide down its left edge: whole device
// pixels at factor 2, where a picture drawn at factor 1 would lose it.
class HalfPixelStrip : public Ui::TGraphic {
  public:
    // A 6 x 4 logical picture, so its raster at factor 2 is 12 x 8.
    int Width() const override { return 6; }
    int Height() const override { return 4; }
    bool Transparent() const override { return true; }
    void Draw(QPainter& painter, const QRect& dest) const override {
        // Only device column 0 is filled at factor 2, which gives the detail check a red column
        // beside an unfilled one.
        painter.fillRect(QRectF(dest.left(), dest.top(), 0.5, dest.height()), Qt::red);
    }
};

TEST(ScaledScreen, ArticlePicturesAreDrawnAtTheDeviceResolution) {
    Testing::DiscFixture disc;
    ScaledForm form;
    auto* article = form.Add<Ui::TRichEdit>("Article");
    article->SetBounds(0, 0, 60, 40);
    // Every picture in the article is drawn by HalfPixelStrip whatever the RTF holds, so the
    // embedded PNG only marks where a picture goes.
    article->SetPictureSource(
        [](const RichText::Picture&) { return std::make_shared<HalfPixelStrip>(); });
    disc.Write("article.rtf", "{\\rtf1 a{\\pict\\pngblip " + RedPngHex() + "}b}");
    article->LoadFromFile("article.rtf");

    // The cursor only reads, but QTextCursor takes a non-const document.
    QTextCursor cursor(const_cast<QTextDocument*>(article->Document()));
    // A position's character format is that of the character before it: 'a' is at 0 and the
    // picture at 1, so position 2 reads the picture.
    cursor.setPosition(2);
    const QTextImageFormat format = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(format.isValid());
    // The edit stores its drawn raster as an image resource under the format's name.
    const QImage drawn = article->Document()
                             ->resource(QTextDocument::ImageResource, QUrl(format.name()))
                             .value<QImage>();
    EXPECT_EQ(drawn.devicePixelRatio(), kFactor);
    ASSERT_EQ(drawn.size(), QSize(12, 8));
    // Device pixel 0,3 lies in column 0, inside the half-pixel strip.
    EXPECT_EQ(drawn.pixel(0, 3), qRgb(255, 0, 0));
    EXPECT_TRUE(HasDetailWithinLogicalPixels(drawn));
}

// The cursor keeps its logical size, its pixels repeated, and its hotspot
// lands on the same picture pixel.
TEST(ScaledScreen, CursorsFollowTheScale) {
    using namespace IconFixtures;
    // All sixteen colours differ, so each pixel of the 4 x 4 bitmap can be traced.
    const std::vector<std::uint32_t> values = {
        0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x800000, 0x008000, 0x000080, 0x808080,
        0xFF00FF, 0x00FFFF, 0xFFFF00, 0x404040, 0x200000, 0x002000, 0x000020, 0xC0C0C0};
    Testing::DiscFixture disc;
    // Type 2 makes this a cursor file with one 24-bit 4 x 4 image and hotspot 3,1.
    const ByteVector file = IconFile(2, {{Dib({4, 4, 24, {}, values, {}}), 3, 1}});
    disc.Write("scaled.cur", std::string(file.begin(), file.end()));
    const Ui::TCursorHandle handle = Pictures::LoadCursorFromFile("scaled.cur");
    ASSERT_NE(handle, nullptr);
    const QCursor& cursor = handle->Frames()[0].cursor;
    EXPECT_EQ(cursor.pixmap().devicePixelRatio(), kFactor);
    // The hotspot is given in pixmap device pixels, so logical 3,1 becomes 6,2.
    EXPECT_EQ(cursor.hotSpot(), QPoint(3 * kFactor, 1 * kFactor));
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(4 * kFactor, 4 * kFactor));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off. Device pixel 5,2 maps to picture pixel 2,1, which is values[1 x
            // 4 + 2].
            EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, values[y / kFactor * 4 + x / kFactor])
                << x << "," << y;
        }
    }
}

// At a fractional factor repeating pixels would make some wider than
// others: the picture is smoothed instead.
TEST(ScaledScreen, FractionalFactorsSmoothPictures) {
    // Black beside white, so any grey in between shows smoothing.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    const struct {
        qreal ratio;
        QSize size;
        bool blended;
    } rows[] = {{2.0, {4, 2}, false}, {1.5, {3, 2}, true}};
    for (const auto& row : rows) {
        const QImage scaled = Ui::ScaleForDevice(picture, row.ratio);
        EXPECT_EQ(scaled.devicePixelRatio(), row.ratio) << row.ratio;
        ASSERT_EQ(scaled.size(), row.size) << row.ratio;
        bool blended = false;
        for (int x = 0; x < scaled.width(); ++x) {
            // Every pixel is grey, so the red channel is enough.
            const int grey = qRed(scaled.pixel(x, 0));
            blended = blended || (grey != 0 && grey != 255);
        }
        EXPECT_EQ(blended, row.blended) << row.ratio;
    }
}

}  // namespace
