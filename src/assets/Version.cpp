#include "assets/Version.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QResource>
#include <span>

#include "assets/Resources.h"
#include "pictures/codecs/IconFile.h"
#include "ui/TBitmapGraphic.h"

namespace Assets {
namespace {

// The program's icon, both sizes with their masks, decoded by the program's
// own icon reader: Qt's keeps the mask of palette images only and would show
// the 32-pixel image on a black square.
QIcon ProgramIcon() {
    const QResource resource(ImagePath("democd.ico"));
    const QByteArray data = resource.uncompressedData();
    const Codecs::Result<Codecs::IconFile> file =
        Codecs::ReadIconFile(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                       static_cast<std::size_t>(data.size())));
    QIcon icon;
    if (!file.Ok()) {
        return icon;
    }
    for (const Codecs::IconImage& image : file.Value().images) {
        const Codecs::RgbaImage& pixels = image.pixels;
        icon.addPixmap(QPixmap::fromImage(
            Ui::ImageFromPixels(pixels.width, pixels.height, pixels.pixels, false)));
    }
    return icon;
}

}  // namespace

void ApplyApplicationMetadata() {
    QCoreApplication::setApplicationName(QString::fromUtf8(kProductName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(kFileVersionText));
    QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace Assets
