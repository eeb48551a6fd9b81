#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "ui/TextDecoder.h"

class QFontMetrics;

namespace Ui {

// Splits label text into the rows it is drawn on. A lone CR, a lone LF and
// CR LF each start a new row (Qt alone would draw a CR as a space). With
// wrapping on, rows break between words like the old DrawText: a word that
// does not fit starts a new row, the spaces at the break are dropped, and a
// word wider than the box keeps a row of its own and is cut off when drawn.
std::vector<QString> LayoutRows(std::string_view text, TTextEncoding encoding,
                                const QFontMetrics& metrics, bool wordWrap, int width);

// Gives every word longer than a line could ever be a break opportunity (a
// zero-width space) every so many characters: Qt's line breaking takes time
// that grows with the square of a word's length, and a disc's text may hold
// a "word" of a million letters.
QString BreakLongWords(const QString& text);

// Splits at CR, LF and CR LF without decoding; exposed for the rich-text
// box's plain-text reading as well.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace Ui
