#include "assets/BuiltInPictures.h"

#include <QResource>
#include <span>

#include "assets/Resources.h"
#include "pictures/codecs/BitmapFile.h"
#include "ui/TBitmapGraphic.h"

namespace Assets {
namespace {

// The pictures are needed for the first frame, so they are decoded by the
// program's own bitmap reader, which Qt's image readers would not be: they
// first look for their plugins.
std::shared_ptr<Ui::TGraphic> Load(const char* fileName) {
    // Stored uncompressed, so the bytes are read where the program holds them.
    const QResource resource(ImagePath(fileName));
    Codecs::Result<Codecs::RgbaImage> decoded = Codecs::ReadBitmapFile(
        std::span(resource.data(), static_cast<std::size_t>(resource.size())));
    if (!decoded.Ok()) {
        return std::make_shared<Ui::TBitmapGraphic>(QImage());
    }
    Codecs::RgbaImage image = std::move(decoded).Value();
    return std::make_shared<Ui::TBitmapGraphic>(
        Ui::ImageFromPixels(image.width, image.height, std::move(image.pixels), true));
}

}  // namespace

std::shared_ptr<Ui::TGraphic> MainBackground() {
    static const auto picture = Load("main-background.bmp");
    return picture;
}

std::shared_ptr<Ui::TGraphic> ExitButtonLit() {
    static const auto picture = Load("exit-lit.bmp");
    return picture;
}

std::shared_ptr<Ui::TGraphic> AboutBackground() {
    static const auto picture = Load("about-background.bmp");
    return picture;
}

std::shared_ptr<Ui::TGraphic> AboutBlink() {
    static const auto picture = Load("about-blink.bmp");
    return picture;
}

std::shared_ptr<Ui::TGraphic> ListBackground() {
    static const auto picture = Load("list-background.bmp");
    return picture;
}

std::shared_ptr<Ui::TGraphic> ItemBackground() {
    static const auto picture = Load("item-background.bmp");
    return picture;
}

}  // namespace Assets
