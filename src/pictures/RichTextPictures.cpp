#include "pictures/RichTextPictures.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "pictures/PictureFiles.h"
#include "pictures/codecs/JpegFile.h"
#include "ui/TBitmapGraphic.h"

namespace Pictures {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kWmfHeaderBytes = 18;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr int kHundredthsOfMmPerInch = 2540;
// A picture drawn at its own size is drawn no larger than this either way.
constexpr int kLargestSide = 4096;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t U16At(const std::vector<std::uint8_t>& data, std::size_t offset) {
    return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

std::int16_t Clamp16(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

struct WindowRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The window the metafile's own records set up, which its drawing fills.
WindowRect FindWindow(const std::vector<std::uint8_t>& data) {
    WindowRect window;
    std::size_t offset = kWmfHeaderBytes;
    while (offset + 10 <= data.size()) {
        const std::uint64_t words = U16At(data, offset) | std::uint64_t{U16At(data, offset + 2)}
                                                              << 16;
        const std::uint16_t function = U16At(data, offset + 4);
        if (function == kSetWindowOrg) {
            window.top = static_cast<std::int16_t>(U16At(data, offset + 6));
            window.left = static_cast<std::int16_t>(U16At(data, offset + 8));
        } else if (function == kSetWindowExt) {
            window.height = static_cast<std::int16_t>(U16At(data, offset + 6));
            window.width = static_cast<std::int16_t>(U16At(data, offset + 8));
            break;
        }
        if (words < 3 || words * 2 > data.size() - offset) {
            break;
        }
        offset += static_cast<std::size_t>(words * 2);
    }
    return window;
}

// An article stores a Windows metafile without the placeable header that
// disc files carry; one is made from the window its records set up and the
// picture's size in hundredths of a millimetre.
std::vector<std::uint8_t> WithPlaceableHeader(const RichText::Picture& picture) {
    WindowRect window = FindWindow(picture.data);
    std::int64_t unitsPerInch = kHundredthsOfMmPerInch;
    if (window.width == 0 || window.height == 0) {
        window = {0, 0, picture.width, picture.height};
    } else if (picture.width > 0) {
        unitsPerInch = std::abs(window.width) * kHundredthsOfMmPerInch / picture.width;
    }
    const std::int16_t bounds[4] = {Clamp16(std::min(window.left, window.left + window.width)),
                                    Clamp16(std::min(window.top, window.top + window.height)),
                                    Clamp16(std::max(window.left, window.left + window.width)),
                                    Clamp16(std::max(window.top, window.top + window.height))};
    std::vector<std::uint8_t> file;
    PutU32(file, kPlaceableKey);
    PutU16(file, 0);
    for (const std::int16_t bound : bounds) {
        PutU16(file, static_cast<std::uint16_t>(bound));
    }
    PutU16(file, static_cast<std::uint16_t>(std::clamp<std::int64_t>(unitsPerInch, 1, 0xFFFF)));
    PutU32(file, 0);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < file.size(); i += 2) {
        checksum ^= U16At(file, i);
    }
    PutU16(file, checksum);
    file.insert(file.end(), picture.data.begin(), picture.data.end());
    return file;
}

// A packed bitmap behind the file header that a bitmap file starts with.
std::vector<std::uint8_t> WithFileHeader(const std::vector<std::uint8_t>& dib) {
    std::vector<std::uint8_t> file = {'B', 'M'};
    PutU32(file, static_cast<std::uint32_t>(std::min<std::size_t>(dib.size() + 14, UINT32_MAX)));
    PutU32(file, 0);
    PutU32(file, 14);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// Embedded JPEGs are decoded here, at once and silently: a damaged one
// shows what could be decoded, without the error box of a disc picture.
std::shared_ptr<Ui::TGraphic> DecodeJpegSilently(const std::vector<std::uint8_t>& data) {
    Codecs::JpegDecoded decoded = Codecs::DecodeJpeg(data, Codecs::JpegOptions{false});
    Codecs::RgbaImage& image = decoded.image;
    if (image.width <= 0 || image.height <= 0) {
        return nullptr;
    }
    return std::make_shared<Ui::TBitmapGraphic>(
        Ui::ImageFromPixels(image.width, image.height, std::move(image.pixels), true));
}

std::shared_ptr<Ui::TGraphic> GraphicOf(const RichText::Picture& picture) {
    switch (picture.kind) {
        case RichText::PictureKind::Png: {
            const QImage image = QImage::fromData(
                picture.data.data(),
                static_cast<int>(std::min<std::size_t>(picture.data.size(), INT32_MAX)), "PNG");
            return image.isNull() ? nullptr : std::make_shared<Ui::TBitmapGraphic>(image);
        }
        case RichText::PictureKind::Jpeg:
            return DecodeJpegSilently(picture.data);
        case RichText::PictureKind::Dib:
            return DecodePicture(TPictureKind::Bitmap, WithFileHeader(picture.data));
        case RichText::PictureKind::Wmf:
            return DecodePicture(TPictureKind::Metafile, WithPlaceableHeader(picture));
        case RichText::PictureKind::Emf:
            return DecodePicture(TPictureKind::Metafile, picture.data);
        case RichText::PictureKind::DeviceBitmap:
            // Pixels without a colour table: what they mean depended on the
            // screen of the machine that made the file.
            break;
    }
    return nullptr;
}

}  // namespace

QImage RichTextPicture(const RichText::Picture& picture, QSize size) {
    std::shared_ptr<Ui::TGraphic> graphic;
    try {
        graphic = GraphicOf(picture);
    } catch (const EPictureError&) {
        return {};
    }
    if (!graphic) {
        return {};
    }
    if (size.isEmpty()) {
        size =
            QSize(graphic->Width(), graphic->Height()).boundedTo(QSize(kLargestSide, kLargestSide));
        if (size.isEmpty()) {
            return {};
        }
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    graphic->Draw(painter, QRect(QPoint(0, 0), size));
    return image;
}

}  // namespace Pictures
