#include "assets/BuiltInPictures.h"

#include "assets/Resources.h"
#include "ui/TBitmapGraphic.h"

namespace Assets {

namespace {

std::shared_ptr<Ui::TGraphic> Load(const char* fileName) {
    return Ui::TBitmapGraphic::FromResource(ImagePath(fileName));
}

}  // namespace

std::shared_ptr<Ui::TGraphic> MainBackground() {
    static const auto picture = Load("main-background.png");
    return picture;
}

std::shared_ptr<Ui::TGraphic> ExitButtonLit() {
    static const auto picture = Load("exit-lit.png");
    return picture;
}

std::shared_ptr<Ui::TGraphic> AboutBackground() {
    static const auto picture = Load("about-background.png");
    return picture;
}

std::shared_ptr<Ui::TGraphic> AboutBlink() {
    static const auto picture = Load("about-blink.png");
    return picture;
}

std::shared_ptr<Ui::TGraphic> ListBackground() {
    static const auto picture = Load("list-background.png");
    return picture;
}

std::shared_ptr<Ui::TGraphic> ItemBackground() {
    static const auto picture = Load("item-background.png");
    return picture;
}

}  // namespace Assets
