/*
 * Fills one Picture from the words and data of a \pict group. Begin clears everything. SetKind and
 * Properties take what the words give, and AddHexText and AddBinary append the data. Finish hands
 * the picture over and clears itself, so the same builder serves the next group.
 */
#include "richtext/PictureBuilder.h"

#include <utility>

#include "richtext/RtfTokenizer.h"

namespace RichText {

void PictureBuilder::Begin() {
    picture_ = {};
    known_ = false;
    highNibble_.reset();
}

void PictureBuilder::SetKind(std::optional<PictureKind> kind) {
    known_ = kind.has_value();
    if (kind) {
        picture_.kind = *kind;
    }
}

void PictureBuilder::AddHexText(std::span<const std::uint8_t> text) {
    for (const std::uint8_t byte : text) {
        const std::optional<std::uint8_t> value = HexDigitValue(byte);
        if (!value) {
            continue;
        }
        // Two digits make one byte, and the first digit's value becomes the high four bits, so
        // values 4 then 15 give 4 << 4 | 15 = 79. The pairing carries across calls, so a byte
        // whose digits are split between lines still joins.
        if (highNibble_) {
            picture_.data.push_back(static_cast<std::uint8_t>(*highNibble_ << 4 | *value));
            highNibble_.reset();
        } else {
            highNibble_ = value;
        }
    }
}

void PictureBuilder::AddBinary(std::span<const std::uint8_t> data) {
    // A lone digit before binary data has no partner; it is dropped like one at the end.
    highNibble_.reset();
    picture_.data.insert(picture_.data.end(), data.begin(), data.end());
}

std::optional<Picture> PictureBuilder::Finish() {
    if (!known_) {
        return std::nullopt;
    }
    if (picture_.kind != PictureKind::Wmf) {
        picture_.metafileMappingMode = 0;
    }
    if (picture_.kind != PictureKind::DeviceBitmap) {
        picture_.bitsPerPixel = 0;
        picture_.planes = 0;
        picture_.bytesPerRow = 0;
    }
    Picture picture = std::move(picture_);
    Begin();
    return picture;
}

}  // namespace RichText
