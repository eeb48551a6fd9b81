#include "assets/BuiltInPictures.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "assets/EmbeddedPictures.h"
#include "ui/TBitmapGraphic.h"

namespace Assets {
namespace {

// The pictures are on the first frame, so they are built into the program
// already decoded (EmbeddedPictures.h): Qt's image readers would first search
// for their plugins, and decoding at start-up would write every pixel to
// fresh memory.
std::shared_ptr<Ui::TGraphic> Load(std::string_view fileName) {
    const auto picture = std::ranges::find(kEmbeddedPictures, fileName, &EmbeddedPicture::name);
    if (picture == kEmbeddedPictures.end()) {
        return std::make_shared<Ui::TBitmapGraphic>(QImage());
    }
    return std::make_shared<Ui::TBitmapGraphic>(
        Ui::ImageFromIndexes(picture->width, picture->height, picture->rowBytes, picture->indexes,
                             picture->colors),
        Ui::TBitmapGraphic::KeepPalette{});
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
