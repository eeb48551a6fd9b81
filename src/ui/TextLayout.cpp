/*
 * Turns a byte text into the rows a label draws. The text is split at line breaks and each line is
 * decoded. When wrapping is asked for, each line is broken between words at a pixel width measured
 * with the font's metrics. BreakLongWords puts invisible break points into long runs so a layout
 * engine can wrap them.
 */
#include "ui/TextLayout.h"

#include <QFontMetrics>

namespace Ui {
namespace {

void WrapRow(const QString& row, const QFontMetrics& metrics, int width,
             std::vector<QString>& rows) {
    QString current;
    qsizetype pos = 0;
    const qsizetype size = row.size();
    while (pos < size) {
        // One word together with the spaces in front of it.
        qsizetype wordStart = pos;
        while (wordStart < size && row[wordStart] == u' ') {
            ++wordStart;
        }
        qsizetype wordEnd = wordStart;
        while (wordEnd < size && row[wordEnd] != u' ') {
            ++wordEnd;
        }
        const QString spaces = row.mid(pos, wordStart - pos);
        const QString word = row.mid(wordStart, wordEnd - wordStart);
        pos = wordEnd;
        // A word always joins an empty row, so a word wider than the width gets a row of its own.
        // An empty word joins too, so trailing spaces stay on the row. Otherwise the row moves on,
        // and the next row starts with the word but not its spaces. For "ab cd" where only "ab"
        // fits, the rows are "ab" and "cd".
        if (current.isEmpty() || word.isEmpty() ||
            metrics.horizontalAdvance(current + spaces + word) <= width) {
            current += spaces + word;
            continue;
        }
        rows.push_back(current);
        current = word;
    }
    rows.push_back(current);
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one break, while a lone CR or LF counts as one each. "a\r\n\nb" gives
        // "a", "" and "b". A break at the end leaves a last empty line, and an empty text gives
        // one empty line.
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<QString> LayoutRows(std::string_view text, TTextEncoding encoding,
                                const QFontMetrics& metrics, bool wordWrap, int width) {
    std::vector<QString> rows;
    for (std::string_view line : SplitLines(text)) {
        const QString decoded = DecodeText(line, encoding);
        if (wordWrap) {
            WrapRow(decoded, metrics, width, rows);
        } else {
            rows.push_back(decoded);
        }
    }
    return rows;
}

QString BreakLongWords(const QString& text) {
    constexpr int kLongestUnbrokenRun = 256;
    QString result;
    int run = 0;
    for (const QChar character : text) {
        // Existing zero-width spaces reset the count as whitespace does. After 256 other
        // characters, U+200B goes in front of the 257th character. The count then restarts at 1
        // for that character.
        if (character.isSpace() || character.unicode() == 0x200B) {
            run = 0;
        } else if (++run > kLongestUnbrokenRun) {
            result += QChar(0x200B);
            run = 1;
        }
        result += character;
    }
    return result;
}

}  // namespace Ui
