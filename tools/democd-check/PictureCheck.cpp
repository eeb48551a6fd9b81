/*
 * Loads a picture file the way an item page does and sorts out what the reader would see: a load
 * error, a size beyond the limits, a JPEG that fails or is damaged when first drawn, or a bitmap
 * cut short. LoadAsItemPage fills a PictureLoad with the graphic, the file's signature and those
 * findings, and FailureText and the damage texts word them for the report. CheckPicture prints the
 * result for one file and, given a folder, draws the picture into the item page's two screenshot
 * frames as PNG files.
 */
#include "PictureCheck.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include "content/DiscFile.h"
#include "disc/DiscPages.h"
#include "itempage/ItemFormUnit.h"
#include "pictures/JpegGraphic.h"
#include "pictures/PictureFiles.h"
#include "pictures/codecs/BitmapFile.h"
#include "ui/TApplication.h"
#include "ui/TImage.h"

namespace DemoCdCheck {
namespace {

// One frame the picture is drawn into: the PNG name it is saved under, its size, and the stretch
// and centre choices handed on to PictureDestRect.
struct Frame {
    const char* file;
    QSize size;
    bool stretch;
    bool center;
};

// The screenshot frame at rest and enlarged, as the item page shows it.
constexpr QSize SizeOf(DiscPages::TFrame frame) {
    return {frame.width, frame.height};
}

// Two renderings: the resting frame stretches the picture to fit, and the enlarged one centres it
// without stretching.
constexpr Frame kFrames[] = {
    {"rest.png", SizeOf(DiscPages::kFrameAtRest), true, false},
    {"enlarged.png", SizeOf(DiscPages::kFrameEnlarged), false, true},
};

// The frame is filled with transparency first, so a missing graphic still yields a blank picture
// of the frame's size; the clip keeps a picture larger than the box from drawing past it.
QImage Render(const Ui::TGraphic* graphic, const Frame& frame) {
    QImage image(frame.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (graphic != nullptr) {
        QPainter painter(&image);
        const QRect box(QPoint(0, 0), frame.size);
        painter.setClipRect(box);
        graphic->Draw(painter, Ui::PictureDestRect(box, QSize(graphic->Width(), graphic->Height()),
                                                   frame.stretch, frame.center));
    }
    return image;
}

// Pictures are judged by their first bytes, and bitmaps by all of them; a picture file beyond
// this is no picture the shell loads either.
constexpr std::uintmax_t kMostBytesRead = 512u << 20;

// An empty vector when the file cannot be opened; otherwise what ReadAll returns for the limit
// passed.
std::vector<std::uint8_t> FileBytes(const std::string& fileName, std::uintmax_t limit) {
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    return file ? file->ReadAll(limit) : std::vector<std::uint8_t>();
}

// The start of a libjpeg warning tells a file cut short apart from other damage, each with the
// warning quoted.
std::string JpegDamage(const std::string& warning) {
    if (warning.starts_with("Premature end of JPEG file")) {
        return "ends early (libjpeg: \"" + warning +
               "\"): the shell shows it with its lower part grey";
    }
    return "is damaged (libjpeg: \"" + warning +
           "\"): the shell shows it with what the decoder makes of it, parts of it grey or "
           "smeared";
}

// With height 100 and 3 rows missing this gives "holding 97 of its 100 rows ... the top 3 rows
// black" for a bottom-up bitmap. The lost rows are the last ones stored, and in a bottom-up file
// those lie at the top.
std::string BitmapDamage(const Codecs::BitmapShortfall& shortfall) {
    const int kept = shortfall.height - shortfall.missingRows;
    return "ends early, holding " + std::to_string(kept) + " of its " +
           std::to_string(shortfall.height) + " rows: the shell shows it with the " +
           (shortfall.bottomUp ? "top " : "bottom ") + std::to_string(shortfall.missingRows) +
           (shortfall.missingRows == 1 ? " row" : " rows") + " black";
}

}  // namespace

// Empty for a picture without a problem. Otherwise, for example, " does not show: <problem>
// (<detail>)", and the parenthesis is left out when there is no detail.
std::string FailureText(const PictureLoad& load) {
    if (!load.problem) {
        return {};
    }
    const std::string words = load.detail.empty() ? "" : " (" + load.detail + ")";
    return load.failsWhenDrawn ? " fails when it is first drawn: the error box \"" + *load.problem +
                                     "\"" + words + " comes up"
                               : " does not show: " + *load.problem + words;
}

// The side limit is tested first, so a picture too long on one side is reported for that even if
// it also has too many pixels. The byte limit is shown in whole MB by integer division.
std::string DescribeBeyondLimits(const Codecs::ImageSize& size) {
    const std::string declared =
        std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
    if (size.width > Codecs::kMaxImageSide || size.height > Codecs::kMaxImageSide) {
        return declared + ", longer than the " + std::to_string(Codecs::kMaxImageSide) +
               " pixels a side of a picture may have";
    }
    return declared + ", more than the " + std::to_string(Codecs::kMaxImagePixels) + " pixels (" +
           std::to_string(Codecs::kMaxImageBytes / (1024 * 1024)) + " MB) a picture may have";
}

// Registration runs on every call, before the load, so the disc's own extensions are known however
// this is reached.
PictureLoad LoadAsItemPage(const std::string& fileName) {
    // The picture is loaded as an item page loads it, with the disc's own
    // extensions known.
    ItemFormUnit::RegisterDiscPictureFormats();
    PictureLoad load;
    // Only the first 16 bytes are read for the signature, which is kept whether or not the load
    // succeeds.
    constexpr std::uintmax_t kSignatureBytes = 16;
    load.signature = Codecs::SniffFileSignature(FileBytes(fileName, kSignatureBytes));
    // Only EPictureError is turned into a problem; any other exception leaves this function.
    try {
        load.graphic = Pictures::LoadPictureFile(fileName);
    } catch (const Pictures::EPictureError& error) {
        load.problem = error.what();
        // The declared size is looked up only after a failed load, to tell a picture too large
        // apart from other failures.
        load.beyondLimits = Pictures::SizeBeyondLimits(fileName);
        // The shell's own limit raises the decoder's number for a picture too large, whose
        // words would name the decoder's limit instead.
        load.detail = load.beyondLimits ? std::string() : error.Detail();
        return load;
    }
    // A JPEG is decoded when it is first drawn, and fails there.
    if (const auto* jpeg = dynamic_cast<const Pictures::TJpegGraphic*>(load.graphic.get())) {
        jpeg->Decode();
        if (jpeg->DecodeError()) {
            load.problem = Ui::TApplication::ErrorBoxText(*jpeg->DecodeError());
            load.detail = jpeg->DecodeErrorDetail();
            load.failsWhenDrawn = true;
        } else if (!jpeg->DecodeWarning().empty()) {
            load.damage = JpegDamage(jpeg->DecodeWarning());
        }
    } else if (load.graphic && Pictures::KindOfName(fileName) == Pictures::TPictureKind::Bitmap) {
        if (const std::optional<Codecs::BitmapShortfall> shortfall =
                Codecs::ReadBitmapShortfall(FileBytes(fileName, kMostBytesRead))) {
            load.damage = BitmapDamage(*shortfall);
        }
    }
    return load;
}

// Returns 1 when the picture fails to load or to decode, and 0 otherwise, damage included.
int CheckPicture(const std::string& fileName, const std::string& outDir, std::ostream& out) {
    const PictureLoad load = LoadAsItemPage(fileName);
    // A file without an extension loads as an empty picture.
    if (!load.graphic && load.problem) {
        out << *load.problem << "\n";
        if (load.beyondLimits) {
            out << "The file declares " << DescribeBeyondLimits(*load.beyondLimits) << ".\n";
        }
        return 1;
    }
    // Past this point a graphic loaded, so the kind its extension names is described with it.
    out << Pictures::DescribePicture(*Pictures::KindOfName(fileName), load.graphic.get()) << "\n";
    if (load.problem) {
        out << *load.problem << "\n";
        return 1;
    }
    // With no output folder only the text is written.
    if (!outDir.empty()) {
        const QString dir = QString::fromStdString(outDir);
        QDir().mkpath(dir);
        for (const Frame& frame : kFrames) {
            Render(load.graphic.get(), frame).save(dir + "/" + frame.file, "PNG");
        }
    }
    return 0;
}

}  // namespace DemoCdCheck
