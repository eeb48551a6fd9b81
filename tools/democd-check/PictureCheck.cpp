#include "PictureCheck.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include "itempage/ItemFormUnit.h"
#include "pictures/JpegGraphic.h"
#include "pictures/PictureFiles.h"
#include "ui/TApplication.h"
#include "ui/TImage.h"

namespace DemoCdCheck {
namespace {

struct Frame {
    const char* file;
    QSize size;
    bool stretch;
    bool center;
};

// The screenshot frame at rest and enlarged, as the item page shows it.
constexpr Frame kFrames[] = {
    {"rest.png", {125, 94}, true, false},
    {"enlarged.png", {500, 375}, false, true},
};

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

}  // namespace

int CheckPicture(const std::string& fileName, const std::string& outDir, std::ostream& out) {
    // The picture is loaded as an item page loads it, with the disc's own
    // extensions known.
    ItemFormUnit::RegisterDiscPictureFormats();
    std::shared_ptr<Ui::TGraphic> graphic;
    try {
        graphic = Pictures::LoadPictureFile(fileName);
    } catch (const Pictures::EPictureError& error) {
        out << error.what() << "\n";
        return 1;
    }
    out << Pictures::DescribePicture(graphic.get()) << "\n";
    if (const auto* jpeg = dynamic_cast<const Pictures::TJpegGraphic*>(graphic.get())) {
        jpeg->Decode();
        if (jpeg->DecodeError()) {
            out << Ui::TApplication::ErrorBoxText(*jpeg->DecodeError()) << "\n";
            return 1;
        }
    }
    if (!outDir.empty()) {
        const QString dir = QString::fromStdString(outDir);
        QDir().mkpath(dir);
        for (const Frame& frame : kFrames) {
            Render(graphic.get(), frame).save(dir + "/" + frame.file, "PNG");
        }
    }
    return 0;
}

}  // namespace DemoCdCheck
