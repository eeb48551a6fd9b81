#pragma once

#include <memory>

#include "richtext/RichTextDocument.h"
#include "ui/TGraphic.h"

namespace Pictures {

// An article's picture, read once through the readers of the disc's picture files: PNG, JPEG,
// packed bitmaps, Windows and enhanced metafiles. A picture that cannot be read gives nothing and
// no message: the article shows an empty space in its place.
std::shared_ptr<const Ui::TGraphic> RichTextPicture(const RichText::Picture& picture);

}  // namespace Pictures
