/*
 * Checks how picture files are named, registered and loaded: how an extension is taken from a
 * name, how the format registry grows and lets the newest kind win for an extension, and what
 * loading gives or throws for each file of a test disc. PictureDisc writes that disc with Qt,
 * sometimes in a format other than the extension suggests, and turns a load into its error text.
 * The last tests place a TImage over a grey shape on FrameForm and grab the form to check where
 * pictures are drawn and that an empty JPEG reports once.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "FormProbe.h"
#include "pictures/PictureFiles.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TShape.h"

namespace {

using Pictures::TPictureKind;

TEST(PictureFiles, ExtensionIsTakenAfterTheLastDotOfTheName) {
    struct Row {
        const char* name;
        const char* extension;
    };
    // A backslash or colon after the last dot ends the search, so "a.x\b" and "c.d:a" have no
    // extension, and a dot at the very end gives an empty one.
    for (const Row& row : {Row{"data\\shots\\a.JPG", "JPG"}, Row{"a.bx", "bx"},
                           Row{"data\\shots\\a.x\\b", ""}, Row{"c:a", ""}, Row{"c.d:a", ""},
                           Row{"a.", ""}, Row{"noext", ""}, Row{"a.b.jpeg", "jpeg"}}) {
        EXPECT_EQ(Pictures::ExtensionOf(row.name), row.extension) << row.name;
    }
}

TEST(PictureFiles, RegistryStartsWithThePlatformsFormatsAndRepeatsChangeNothing) {
    // The last of these fixed entries has an empty extension.
    const std::vector<std::string> first = {"wmf", "emf", "ico", "bmp", "jpeg", "jpg", ""};
    ASSERT_GE(Pictures::FileFormats().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(Pictures::FileFormats()[i].extension, first[i]);
    }
    // Other tests of the process may have registered the disc's extensions already.
    Pictures::RegisterFileFormat("JX", "JPG Image", TPictureKind::Jpeg);
    // The size is taken after the first registration so that a repeat differing only in letter
    // case can be shown to add no entry.
    const std::size_t size = Pictures::FileFormats().size();
    Pictures::RegisterFileFormat("jx", "JPG Image", TPictureKind::Jpeg);
    EXPECT_EQ(Pictures::FileFormats().size(), size);
    const auto& formats = Pictures::FileFormats();
    // Searches from the end, so the entry found is the newest one for "jx".
    const auto newest = std::find_if(formats.rbegin(), formats.rend(),
                                     [](const auto& format) { return format.extension == "jx"; });
    ASSERT_NE(newest, formats.rend());
    EXPECT_EQ(newest->kind, TPictureKind::Jpeg);
}

// A later registration of an extension hides an earlier one of another kind:
// a JPEG named with the extension loads once the extension means JPEG.
TEST(PictureFiles, TheNewestRegistrationOfAnExtensionWins) {
    Testing::DiscFixture disc;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The file holds JPEG data under an extension not yet registered as JPEG.
    ASSERT_TRUE(image.save(QString::fromStdString((disc.Root() / "shot.zq").string()), "JPG"));
    Pictures::RegisterFileFormat("zq", "Bitmaps too", TPictureKind::Bitmap);
    // While zq means bitmap, the JPEG data is read as a bitmap and fails.
    EXPECT_THROW(Pictures::LoadPictureFile("shot.zq"), Pictures::EPictureError);
    // Given in upper case, this still overrides the earlier lower-case zq entry.
    Pictures::RegisterFileFormat("ZQ", "JPEG too", TPictureKind::Jpeg);
    const std::shared_ptr<Ui::TGraphic> picture = Pictures::LoadPictureFile("shot.zq");
    ASSERT_NE(picture, nullptr);
    // 8 is the width the image was saved with.
    EXPECT_EQ(picture->Width(), 8);
}

// A disc with pictures in every kind the registry knows, written by Qt.
class PictureDisc : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registered on every SetUp; repeats add nothing, as the registry test shows.
        Pictures::RegisterFileFormat("jx", "JPG Image", TPictureKind::Jpeg);
        Pictures::RegisterFileFormat("bx", "BMP Image", TPictureKind::Bitmap);
        Save(Gradient(800, 600), "big.bmp", "BMP");
        Save(Gradient(100, 80), "small.jpg", "JPG");
        // photo.bx holds JPEG data and plain.jx holds BMP data, so each is read as the wrong kind
        // and fails.
        Save(Gradient(64, 48), "photo.bx", "JPG");
        Save(Gradient(64, 48), "plain.jx", "BMP");
        // A zero-byte file that still loads, as an empty JPEG; its error comes only when it is
        // drawn.
        disc.Write("empty.jpg", "");
        disc.Copy(Testing::SampleDisc() / "data/icons/chess.ico", "chess.ICO");
    }

    static QImage Gradient(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Red and green are x and y modulo 256, and blue counts which 256 block they fall
                // in, so each pixel of a picture under 1024 x 1024 differs; e.g. (649, 486) gives
                // red 137, green 230 and blue 2 * 64 + 1 * 16 = 144.
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 16));
            }
        }
        return image;
    }

    void Save(const QImage& image, const char* name, const char* format) const {
        ASSERT_TRUE(image.save(QString::fromStdString((disc.Root() / name).string()), format));
    }

    // Returns the exception text, or an empty string when the load succeeds, so a row with no
    // error is a load that must work.
    static std::string LoadError(const std::string& name) {
        try {
            Pictures::LoadPictureFile(name);
        } catch (const Pictures::EPictureError& error) {
            return error.what();
        }
        return "";
    }

    Testing::DiscFixture disc;
};

TEST_F(PictureDisc, LoadsByExtensionAloneOrFailsWithTheProgramsMessage) {
    struct Row {
        const char* name;
        const char* error;
        const char* description;
    };
    // BIG.BMP is expected to load the file written as big.bmp. The unknown-extension message keeps
    // the name's letter case. Names without an extension, or ending in a dot, load an empty
    // picture with no error.
    for (const Row& row : {
             Row{"big.bmp", "", "bitmap 800 x 600"},
             Row{"BIG.BMP", "", "bitmap 800 x 600"},
             Row{"small.jpg", "", "JPEG picture 100 x 80"},
             Row{"chess.ico", "", "icon 32 x 32"},
             Row{"empty.jpg", "", "JPEG picture 0 x 0"},
             Row{"photo.bx", "Bitmap image is not valid", ""},
             Row{"plain.jx", "JPEG error #52", ""},
             Row{"a.gif", "Unknown picture file extension (.gif)", ""},
             Row{"a.GIF", "Unknown picture file extension (.GIF)", ""},
             Row{"missing.bmp", "Cannot open file missing.bmp", ""},
             Row{"noext", "", "empty picture"},
             Row{"folder.x\\noext", "", "empty picture"},
             Row{"ends.", "", "empty picture"},
         }) {
        EXPECT_EQ(LoadError(row.name), row.error) << row.name;
        // Only rows that load are loaded a second time and described by the kind their name gives.
        if (*row.error == '\0') {
            EXPECT_EQ(Pictures::DescribePicture(*Pictures::KindOfName(row.name),
                                                Pictures::LoadPictureFile(row.name).get()),
                      row.description)
                << row.name;
        }
    }
}

TEST_F(PictureDisc, AFailedLoadKeepsThePreviousPicture) {
    Ui::TPicture picture;
    Pictures::LoadFromFile(picture, "small.jpg");
    const Ui::TGraphic* before = picture.Graphic();
    // The throw leaves the picture's graphic untouched, the same pointer as before.
    EXPECT_THROW(Pictures::LoadFromFile(picture, "photo.bx"), Pictures::EPictureError);
    EXPECT_EQ(picture.Graphic(), before);
    // A name without an extension empties the picture instead of failing.
    Pictures::LoadFromFile(picture, "noext");
    EXPECT_TRUE(picture.Empty());
}

class FrameForm : public Ui::TForm {
  public:
    FrameForm() : Ui::TForm(nullptr) {
        SetClientSize(500, 400);
        auto* below = Add<Ui::TShape>("Below");
        below->SetBounds(0, 0, 500, 400);
        // 0x656565 is the grey (101, 101, 101) that the pixel checks compare against.
        below->SetBrushColor(0x656565);
        below->SetPenWidth(0);
        // Added after the shape, the image is drawn over it.
        image = Add<Ui::TImage>("ScreenShot");
    }
    Ui::TImage* image;
};

TEST_F(PictureDisc, EnlargedPicturesAreCentredUnscaledAndIconsNeverScale) {
    FrameForm form;
    Testing::FormProbe probe(form);
    const QRgb grey = qRgb(101, 101, 101);
    form.image->SetBounds(0, 12, 500, 375);
    form.image->SetCenter(true);

    Pictures::LoadFromFile(form.image->Picture(), "big.bmp");
    QImage shot = probe.Grab();
    // An 800 x 600 picture shows its pixels (150, 112) to (649, 486).
    EXPECT_EQ(shot.pixel(0, 12), Gradient(800, 600).pixel(150, 112));
    // Box pixel (499, 374) is form pixel (499, 386) and picture pixel (150 + 499, 112 + 374).
    EXPECT_EQ(shot.pixel(499, 386), Gradient(800, 600).pixel(649, 486));

    Pictures::LoadFromFile(form.image->Picture(), "small.jpg");
    shot = probe.Grab();
    // A 100 x 80 picture lies at (200, 147) to (299, 226) of the box.
    EXPECT_NE(shot.pixel(200, 12 + 147), grey);
    EXPECT_NE(shot.pixel(299, 12 + 226), grey);
    EXPECT_EQ(shot.pixel(199, 12 + 147), grey);
    EXPECT_EQ(shot.pixel(300, 12 + 226), grey);
    EXPECT_EQ(shot.pixel(200, 12 + 146), grey);

    // At rest an icon sits unscaled at the frame's top-left corner.
    form.image->SetBounds(375, 14, 125, 94);
    form.image->SetStretch(true);
    Pictures::LoadFromFile(form.image->Picture(), "chess.ico");
    shot = probe.Grab();
    // Offsets (40, 40) and (100, 80) lie past 32, outside an unscaled 32 x 32 icon, so stretch has
    // not enlarged it to the 125 x 94 box.
    EXPECT_EQ(shot.pixel(375 + 40, 14 + 40), grey);
    EXPECT_EQ(shot.pixel(375 + 100, 14 + 80), grey);
}

TEST_F(PictureDisc, AnEmptyJpegReportsOnceWhenFirstDrawn) {
    FrameForm form;
    form.image->SetBounds(0, 0, 125, 94);
    form.image->SetStretch(true);
    Testing::ErrorBoxWatcher watcher;
    Pictures::LoadFromFile(form.image->Picture(), "empty.jpg");
    Testing::FormProbe probe(form);
    // The first grab draws the empty JPEG and raises its error; the update and the second grab
    // redraw it, and the count of one shows the redraw does not report again.
    probe.Grab();
    form.update();
    probe.Grab();
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes()[0].text, "JPEG error #41.");
}

}  // namespace
