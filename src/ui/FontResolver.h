#pragma once

#include <QFont>
#include <QFontMetrics>
#include <string>
#include <string_view>

#include "ui/TFont.h"

namespace Ui {

// A font ready for drawing: the face that will really be used, whether it is
// the face asked for, and how text in it is decoded.
struct TResolvedFont {
    QFont font;
    QFontMetrics metrics;
    bool faceFound;
    TTextEncoding encoding;
};

// The free face that stands in for a face nobody installed or registered.
std::string_view SubstituteFace(std::string_view face);
// The same for a face named in text, as rich text and metafiles name theirs.
QString SubstituteFamily(const QString& face);

// Resolves at drawing time, so that a face registered after a window was
// built is used the next time the window paints. Results are cached until
// the set of private font files changes.
const TResolvedFont& ResolveFont(const TFont& font);

// Whether the face Qt finds for a family draws the private code points at
// which symbol text arrives (U+F020 on), as a symbol font made for Windows
// does. A face installed under that name but laid out by Unicode, as the
// PostScript Symbol stand-ins are, draws none of them.
bool DrawsSymbolCodes(const QString& family);

// Forgets every resolution; called when private font files come or go.
void InvalidateFontCache();

}  // namespace Ui
