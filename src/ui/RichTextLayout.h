#pragma once

#include <QImage>
#include <QSize>
#include <QTextDocument>
#include <functional>

#include "richtext/RichTextDocument.h"

namespace Ui {

// Draws an article's picture at the given size in pixels, or at its own size
// when the size is empty; a null image leaves an empty space. The picture
// layer, which sits above this one, provides it.
using TRichTextPictureSource = std::function<QImage(const RichText::Picture&, QSize)>;

// The size an article's picture takes on screen, in pixels at 96 per inch:
// its goal size, or its own size, scaled by its percentages, and kept
// within bounds that no page needs to exceed.
QSize PictureDisplaySize(const RichText::Picture& picture);

// Fills an empty text document with an article: paragraphs with their alignment,
// indents, spacing, tab stops and list prefix; runs with their faces, sizes
// (in pixels, so that the layout does not depend on the screen's density),
// styles and colours; line breaks and tabs; pictures, none wider than the
// given width; tables as tables.
void BuildTextDocument(QTextDocument& target, const RichText::Document& source,
                       const TRichTextPictureSource& pictures, int widestPicture);

}  // namespace Ui
