/*
 * Turns a rich-text article's embedded picture into a displayable graphic. ReadPicture picks a
 * decoder by the picture's kind, and RichTextPicture then hands whichever content the decoder
 * returned (pixels, a metafile or a PNG stream) to the matching GraphicOf overload. A decoding
 * failure, an unsupported kind or a PNG that Qt cannot load all give a null graphic.
 */
#include "pictures/RichTextPictures.h"

#include <QImage>
#include <algorithm>
#include <climits>
#include <utility>
#include <variant>

#include "pictures/MetafileGraphic.h"
#include "pictures/codecs/EmbeddedPicture.h"
#include "ui/TBitmapGraphic.h"

namespace Pictures {
namespace {

Codecs::Result<Codecs::EmbeddedPicture> ReadPicture(const RichText::Picture& picture) {
    const Codecs::Bytes bytes(picture.data);
    switch (picture.kind) {
        case RichText::PictureKind::Png:
            return Codecs::ReadEmbeddedPng(bytes);
        case RichText::PictureKind::Jpeg:
            return Codecs::ReadEmbeddedJpeg(bytes);
        case RichText::PictureKind::Dib:
            return Codecs::ReadEmbeddedDib(bytes);
        case RichText::PictureKind::Wmf:
            // The Windows metafile reader is the only one given the picture's declared width and
            // height.
            return Codecs::ReadEmbeddedWindowsMetafile(bytes, picture.width, picture.height);
        case RichText::PictureKind::Emf:
            return Codecs::ReadEmbeddedEnhancedMetafile(bytes);
        case RichText::PictureKind::DeviceBitmap:
            // Pixels without a colour table: what they mean depended on the screen of the
            // machine that made the file.
            break;
    }
    // Reached for device bitmaps and for any kind the switch does not list; the failure carries no
    // message.
    return Codecs::Failure{};
}

std::shared_ptr<const Ui::TGraphic> GraphicOf(Codecs::RgbaImage image) {
    return std::make_shared<Ui::TBitmapGraphic>(
        Ui::ImageFromPixels(image.width, image.height, std::move(image.pixels), true));
}

std::shared_ptr<const Ui::TGraphic> GraphicOf(Codecs::Metafile metafile) {
    return std::make_shared<TMetafileGraphic>(std::move(metafile));
}

std::shared_ptr<const Ui::TGraphic> GraphicOf(const Codecs::PngStream& png) {
    // QImage::fromData takes an int length, so a size above INT_MAX is clamped instead of wrapping
    // to a negative count.
    const QImage image =
        QImage::fromData(png.bytes.data(),
                         static_cast<int>(std::min<std::size_t>(png.bytes.size(), INT_MAX)), "PNG");
    // A stream Qt cannot decode gives null, just as a failed read does.
    return image.isNull() ? nullptr : std::make_shared<Ui::TBitmapGraphic>(image);
}

}  // namespace

std::shared_ptr<const Ui::TGraphic> RichTextPicture(const RichText::Picture& picture) {
    Codecs::Result<Codecs::EmbeddedPicture> read = ReadPicture(picture);
    if (!read.Ok()) {
        return nullptr;
    }
    // std::visit calls the GraphicOf overload that matches the type the content variant holds.
    return std::visit([](auto content) { return GraphicOf(std::move(content)); },
                      std::move(read).Value().content);
}

}  // namespace Pictures
