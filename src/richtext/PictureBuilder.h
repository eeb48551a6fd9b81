#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "richtext/RichTextDocument.h"

namespace RichText {

// Collects one \pict group: its properties as the words give them, and its data as hexadecimal
// digits, which may be spread over many lines, or as "\bin" bytes.
class PictureBuilder {
  public:
    void Begin();

    // The kind; nothing for a kind the model has no place for.
    void SetKind(std::optional<PictureKind> kind);
    Picture& Properties() { return picture_; }

    // Takes the hexadecimal digits of the text; other characters, such as the spaces and line
    // ends writers put between lines of digits, are passed over.
    void AddHexText(std::span<const std::uint8_t> text);
    void AddBinary(std::span<const std::uint8_t> data);

    // The picture, or nothing when its kind is unknown or unsupported.
    std::optional<Picture> Finish();

  private:
    Picture picture_;
    bool known_ = false;
    std::optional<std::uint8_t> highNibble_;
};

}  // namespace RichText
