#pragma once

#include <QImage>
#include <QSize>
#include <QTextDocument>
#include <functional>
#include <memory>

#include "richtext/RichTextDocument.h"
#include "ui/TGraphic.h"

namespace Ui {

// Reads an article's picture, once, into a picture that knows its own size
// and draws itself at any; nothing leaves an empty space. The picture layer,
// which sits above this one, provides it.
using TRichTextPictureSource =
    std::function<std::shared_ptr<const TGraphic>(const RichText::Picture&)>;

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
