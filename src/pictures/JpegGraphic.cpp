/*
 * Keeps a JPEG's compressed bytes until the picture is first needed, then decodes them once into a
 * bitmap that every later drawing reuses, and keeps the decoder's error and warning.
 */
#include "pictures/JpegGraphic.h"

#include <QGuiApplication>
#include <QScreen>

#include "pictures/codecs/JpegFile.h"
#include "ui/TApplication.h"

namespace Pictures {
namespace {

// Decided once, when the program starts showing pictures: a screen of 256
// colours or fewer gets pictures quantized to at most 236 colours.
bool QuantizeForScreen() {
    // The lambda runs only on the first call, so the screen depth seen then holds for the rest of
    // the run.
    static const bool quantize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr && screen->depth() <= 8;
    }();
    return quantize;
}

}  // namespace

TJpegGraphic::TJpegGraphic(std::vector<std::uint8_t> bytes, int width, int height)
    : bytes_(std::move(bytes)), width_(width), height_(height) {
    // Called for its side effect alone: the screen is judged when the first picture is made, not
    // when it is first painted.
    QuantizeForScreen();
}

void TJpegGraphic::Decode() const {
    if (decoded_) {
        return;
    }
    // Set before decoding, so a failed decode is never retried or reported twice.
    decoded_ = true;
    Codecs::JpegDecoded decoded =
        Codecs::DecodeJpeg(bytes_, Codecs::JpegOptions{QuantizeForScreen()});
    bytes_ = {};
    Codecs::RgbaImage& image = decoded.image;
    // An empty result leaves bitmap_ null, and Draw then paints nothing.
    if (image.width > 0 && image.height > 0) {
        bitmap_ = std::make_unique<Ui::TBitmapGraphic>(
            Ui::ImageFromPixels(image.width, image.height, std::move(image.pixels), true));
    }
    warning_ = std::move(decoded.warning);
    if (decoded.error) {
        error_ = decoded.error->message;
        errorDetail_ = decoded.error->detail;
        if (Ui::ApplicationExists()) {
            Ui::Application().PostException(*error_);
        }
    }
}

void TJpegGraphic::Draw(QPainter& painter, const QRect& dest) const {
    Decode();
    if (bitmap_) {
        bitmap_->Draw(painter, dest);
    }
}

}  // namespace Pictures
