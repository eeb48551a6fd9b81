#pragma once

#include <QImage>
#include <QSize>

#include "richtext/RichTextDocument.h"

namespace Pictures {

// Draws a picture of an article at the given size, or at its own when the
// size is empty, through the same
// decoders as the disc's picture files: PNG, JPEG, bitmaps, Windows and
// enhanced metafiles. A picture that cannot be read gives a null image and
// no message: the article shows an empty space in its place.
QImage RichTextPicture(const RichText::Picture& picture, QSize size);

}  // namespace Pictures
