/*
 * Checks the built-in pictures: their design sizes, that each accessor decodes once and hands back
 * the same object, and that drawing them reproduces the source bitmap files pixel for pixel. It
 * also checks that frame lines, panels and markings lie at the coordinates the controls rely on.
 * The layout tests classify pixels by colour alone through Shows and IsPanel, so they sample
 * chosen points instead of comparing whole images. The last tests cover the window icon, the
 * application metadata, the file-version text and the palette's conversion to RGB.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "assets/BuiltInPictures.h"
#include "assets/Palette.h"
#include "assets/Resources.h"
#include "assets/Version.h"
#include "ui/TBitmapGraphic.h"

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
// The one exact colour of the exit marking; the tests compare by equality, so a near grey does not
// count as marking.
const QRgb kExitGrey = qRgb(127, 127, 127);

const QImage& ImageOf(const std::shared_ptr<Ui::TGraphic>& picture) {
    // A reference dynamic_cast throws std::bad_cast when the picture is some other TGraphic, so
    // every test using ImageOf requires a bitmap graphic rather than reading through a null.
    return dynamic_cast<const Ui::TBitmapGraphic&>(*picture).Image();
}

// What a region of a background is made of, told apart by colour alone.
enum class Look { White, Black, Panel, Texture };

bool IsPanel(QRgb pixel) {
    const int blue = qBlue(pixel);
    // A panel pixel is blue-dominated: blue from 40 to 160 and at least twice the larger of red
    // and green. For example, (20, 30, 100) passes because 100 ≥ 60, while (60, 30, 100) fails
    // because 100 < 120. Pure white and pure black both fall outside the blue range.
    return blue >= 40 && blue <= 160 && blue >= 2 * std::max(qRed(pixel), qGreen(pixel));
}

bool Shows(QRgb pixel, Look look) {
    switch (look) {
        case Look::White:
            return pixel == kWhite;
        case Look::Black:
            return pixel == kBlack;
        case Look::Panel:
            return IsPanel(pixel);
        case Look::Texture:
            // Texture is the dark remainder: not exact black, not panel, and every channel below
            // 100. So (40, 40, 60) counts, while white or a bright grey does not.
            return pixel != kBlack && !IsPanel(pixel) &&
                   std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 100;
    }
    // Reached only for a value outside the enum; it also gives the function a return on every
    // path.
    return false;
}

struct Sample {
    QPoint point;
    Look look;
};

void ExpectLooks(const QImage& image, std::initializer_list<Sample> samples) {
    for (const Sample& sample : samples) {
        const QRgb pixel = image.pixel(sample.point);
        // EXPECT rather than ASSERT, so every failing sample in the list is reported; the message
        // shows the look as its enum index and the pixel in hex.
        EXPECT_TRUE(Shows(pixel, sample.look))
            << "at " << sample.point.x() << "," << sample.point.y() << ": look "
            << static_cast<int>(sample.look) << ", pixel " << std::hex << pixel;
    }
}

void ExpectAllPanel(const QImage& image, const QRect& area) {
    // QRect's bottom() and right() are inclusive (top + height - 1), hence the <= bounds.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The ASSERT returns from this helper only, stopping at the first non-panel pixel
            // instead of logging the whole area; the calling test goes on.
            ASSERT_TRUE(IsPanel(image.pixel(x, y))) << "at " << x << "," << y;
        }
    }
}

TEST(BuiltInPictures, HaveTheirDesignSizesAndAreDecodedOnce) {
    const struct {
        const char* name;
        std::shared_ptr<Ui::TGraphic> (*picture)();
        QSize size;
    } rows[] = {
        {"main background", Assets::MainBackground, {640, 480}},
        {"lit exit", Assets::ExitButtonLit, {44, 14}},
        {"about background", Assets::AboutBackground, {500, 400}},
        {"winking portrait", Assets::AboutBlink, {168, 168}},
        {"list background", Assets::ListBackground, {500, 400}},
        {"item background", Assets::ItemBackground, {500, 400}},
    };
    for (const auto& row : rows) {
        const auto picture = row.picture();
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), row.size) << row.name;
        EXPECT_FALSE(picture->Transparent()) << row.name;
        // A second call must return the very same pointer, which shows the picture is decoded once
        // and kept.
        EXPECT_EQ(row.picture().get(), picture.get()) << row.name;
    }
}

// Built in as palette indexes and drawn from where they lie, the pictures
// still draw exactly what their files hold, as Qt's own bitmap reader
// decodes them, onto both kinds of window surface.
TEST(BuiltInPictures, DrawTheirFilesPixelsFromTheirPalettes) {
    const struct {
        const char* file;
        std::shared_ptr<Ui::TGraphic> (*picture)();
    } rows[] = {
        {"main-background.bmp", Assets::MainBackground},
        {"exit-lit.bmp", Assets::ExitButtonLit},
        {"about-background.bmp", Assets::AboutBackground},
        {"about-blink.bmp", Assets::AboutBlink},
        {"list-background.bmp", Assets::ListBackground},
        {"item-background.bmp", Assets::ItemBackground},
    };
    for (const auto& row : rows) {
        const auto picture = row.picture();
        // Indexed8 shows the picture is held as palette indexes rather than expanded to RGB when
        // built in.
        EXPECT_EQ(ImageOf(picture).format(), QImage::Format_Indexed8) << row.file;
        // DEMOCD_SOURCE_DIR is a string literal joined to the path at compile time; QImage picks
        // the decoder from the file itself.
        const QImage file(QStringLiteral(DEMOCD_SOURCE_DIR "/src/assets/images/") +
                          QLatin1String(row.file));
        ASSERT_FALSE(file.isNull()) << row.file;
        for (const QImage::Format surface :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            // The magenta fill makes any pixel that Draw leaves untouched break the equality
            // below.
            QImage drawn(file.size(), surface);
            drawn.fill(Qt::magenta);
            {
                // The painter lives in its own block so it has ended before drawn is compared.
                QPainter painter(&drawn);
                picture->Draw(painter, drawn.rect());
            }
            // Comparing against the file converted to the same format covers both the opaque and
            // the premultiplied-alpha surface.
            EXPECT_EQ(drawn, file.convertToFormat(surface)) << row.file << " on " << surface;
        }
    }
}

TEST(MainBackground, FrameLinesAndRegionsLieWhereTheControlsExpectThem) {
    ExpectLooks(ImageOf(Assets::MainBackground()),
                {
                    // The frame.
                    {{0, 0}, Look::White},
                    {{1, 240}, Look::White},
                    {{320, 1}, Look::White},
                    {{638, 200}, Look::White},
                    {{639, 479}, Look::White},
                    {{320, 478}, Look::White},
                    // The column behind the menu boxes and its line.
                    {{2, 2}, Look::Texture},
                    {{122, 240}, Look::Texture},
                    {{123, 240}, Look::White},
                    {{124, 450}, Look::White},
                    {{2, 477}, Look::Texture},
                    // The panel the pages open over.
                    {{125, 2}, Look::Panel},
                    {{125, 240}, Look::Panel},
                    {{560, 3}, Look::Panel},
                    {{637, 200}, Look::Panel},
                    {{637, 429}, Look::Panel},
                    // The line across the full width.
                    {{60, 430}, Look::White},
                    {{300, 430}, Look::White},
                    {{300, 431}, Look::White},
                    {{600, 431}, Look::White},
                    // The status strip, its line and the corner.
                    {{125, 432}, Look::Black},
                    {{300, 450}, Look::Black},
                    {{514, 477}, Look::Black},
                    {{515, 450}, Look::White},
                    {{516, 432}, Look::White},
                    {{517, 433}, Look::Texture},
                    {{637, 477}, Look::Texture},
                    // The exit tab around its marking.
                    {{592, 2}, Look::White},
                    {{635, 15}, Look::White},
                    {{594, 8}, Look::White},
                });
}

TEST(MainBackground, ExitMarkingIsGreyWithinTheExitButtonOnly) {
    const QImage image = ImageOf(Assets::MainBackground());
    // Corners are inclusive, so the marking spans 38 × 10 pixels and sits inside the tab sampled
    // white at (592, 2) and (635, 15).
    const QRect marking(QPoint(595, 4), QPoint(632, 13));
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Every exact grey pixel anywhere in the background must lie in the marking; the count
            // then proves the marking is not empty.
            if (image.pixel(x, y) == kExitGrey) {
                ASSERT_TRUE(marking.contains(x, y)) << "grey at " << x << "," << y;
                ++inside;
            }
        }
    }
    EXPECT_GT(inside, 20);
}

TEST(ExitButtonLit, IsTheBackgroundsTabWithTheMarkingBlack) {
    const QImage background = ImageOf(Assets::MainBackground());
    const QImage lit = ImageOf(Assets::ExitButtonLit());
    // The tab's top-left corner in the background; the lit picture is laid over the background
    // from here.
    const QPoint at(592, 2);
    for (int y = 0; y < lit.height(); ++y) {
        for (int x = 0; x < lit.width(); ++x) {
            const QRgb under = background.pixel(at + QPoint(x, y));
            // Each lit pixel equals the background pixel under it, except that marking grey
            // becomes black.
            ASSERT_EQ(lit.pixel(x, y), under == kExitGrey ? kBlack : under) << x << "," << y;
        }
    }
}

TEST(AboutBackground, PortraitFrameSitsUnderTheWinkAndTheTextsOnPlainPanel) {
    const QImage image = ImageOf(Assets::AboutBackground());
    ExpectLooks(image, {
                           {{320, 221}, Look::White},
                           {{487, 388}, Look::White},
                           {{319, 221}, Look::Panel},
                           {{320, 220}, Look::Panel},
                           {{488, 388}, Look::Panel},
                           {{487, 389}, Look::Panel},
                       });
    // Everything left of the portrait frame (which starts at x = 320), down to the bottom row 399,
    // must be plain panel for the texts drawn there.
    ExpectAllPanel(image, QRect(QPoint(16, 160), QPoint(313, 399)));
}

TEST(AboutBlink, DiffersFromTheBackgroundsPortraitInTheEyeOnly) {
    // The frame's white corners at (320, 221) and (487, 388) give 487 − 320 + 1 = 168, the winking
    // picture's size, so this copy is the portrait it replaces.
    const QImage portrait = ImageOf(Assets::AboutBackground()).copy(320, 221, 168, 168);
    const QImage blink = ImageOf(Assets::AboutBlink());
    // The eye in portrait coordinates, inclusive: 23 × 17 pixels.
    const QRect eye(QPoint(90, 66), QPoint(112, 82));
    int changedInEye = 0;
    for (int y = 0; y < blink.height(); ++y) {
        for (int x = 0; x < blink.width(); ++x) {
            const bool same = blink.pixel(x, y) == portrait.pixel(x, y);
            if (eye.contains(x, y)) {
                changedInEye += same ? 0 : 1;
            } else {
                ASSERT_TRUE(same) << "differs outside the eye at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(changedInEye, 20);
}

TEST(ListBackground, IsPanelAllOver) {
    const QImage image = ImageOf(Assets::ListBackground());
    ExpectAllPanel(image, image.rect());
}

TEST(ItemBackground, FrameAndLineSeparateTheTextPanelFromThePictureColumn) {
    ExpectLooks(ImageOf(Assets::ItemBackground()), {
                                                       {{0, 0}, Look::White},
                                                       {{1, 200}, Look::White},
                                                       {{200, 1}, Look::White},
                                                       {{499, 399}, Look::White},
                                                       {{498, 200}, Look::White},
                                                       {{200, 398}, Look::White},
                                                       {{2, 2}, Look::Panel},
                                                       {{374, 397}, Look::Panel},
                                                       {{375, 200}, Look::White},
                                                       {{376, 2}, Look::White},
                                                       {{377, 2}, Look::Texture},
                                                       {{497, 397}, Look::Texture},
                                                   });
}

// The window icon is decoded from the icon file with its masks; the PNG
// copies installed for the desktop are the same pictures.
TEST(ApplicationIcon, WindowIconMatchesTheDesktopPictures) {
    Assets::ApplyApplicationMetadata();
    const QIcon icon = QGuiApplication::windowIcon();
    for (int size : {32, 16}) {
        const QString png =
            QStringLiteral(DEMOCD_SOURCE_DIR "/src/assets/images/democd-%1.png").arg(size);
        // Both sides are converted to non-premultiplied ARGB32, so pixel values compare directly.
        const QImage want = QImage(png).convertToFormat(QImage::Format_ARGB32);
        const QImage got =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(got.size(), want.size()) << size;
        int transparent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Where the PNG is fully clear, only alpha must match, since the colour under zero
                // alpha carries nothing; elsewhere the whole ARGB value must match.
                const bool clear = qAlpha(want.pixel(x, y)) == 0;
                transparent += clear;
                if (clear) {
                    ASSERT_EQ(qAlpha(got.pixel(x, y)), 0) << size << " at " << x << "," << y;
                } else {
                    ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << size << " at " << x << "," << y;
                }
            }
        }
        // At least one clear pixel proves the icon's mask was applied rather than an opaque
        // square.
        EXPECT_GT(transparent, 0) << size;
    }
}

TEST(ApplicationMetadata, NamesTheProductWithItsFileVersionAndSetsTheIcon) {
    Assets::ApplyApplicationMetadata();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zarvinex DemoCD"));
    // Four dotted numbers, the form that VersionRecord builds from kFileVersion.
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("4.0.0.113"));
    const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST(VersionRecord, FileVersionTextSpellsTheFixedPart) {
    QStringList parts;
    // Each fixed part is printed in decimal and joined with dots; the result must equal the stored
    // text.
    for (const std::uint16_t part : Assets::kFileVersion) {
        parts << QString::number(part);
    }
    EXPECT_EQ(parts.join('.'), QLatin1String(Assets::kFileVersionText));
}

TEST(Palette, ColoursConvertToTheirRgbValues) {
    const struct {
        Ui::TColor color;
        QRgb rgb;
    } rows[] = {
        {Assets::HighlightColor, qRgb(245, 210, 0)},
        {Assets::BoxColor, qRgb(101, 101, 101)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Ui::ToQColor(row.color).rgb(), row.rgb) << row.color;
    }
}

}  // namespace
