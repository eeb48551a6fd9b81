#pragma once

#include <optional>

#include "richtext/RichTextDocument.h"

namespace RichText {

enum class Destination {
    // The document's text.
    Text,
    // The visible bullet or number of a list paragraph.
    ListText,
    FontTable,
    ColourTable,
    Picture,
    // Nothing in the group is shown or acted on.
    Hidden,
    // \upr: its first part, text for readers without Unicode, is passed over, and its \ud part
    // is read as the group around \upr would be.
    UnicodePair,
    // \object: everything but its \result, the picture of the object, is passed over.
    Object,
};

// What a group changes and its end restores: the destination and the character and paragraph
// formats.
struct GroupState {
    Destination destination = Destination::Text;
    // Inside \upr and \object: the destination that \ud or \result returns to.
    Destination revived = Destination::Text;

    // The \f number; nothing means the default font, \deff.
    std::optional<int> font;
    int fontSize = kDefaultFontSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    bool hidden = false;
    VerticalPosition position = VerticalPosition::Baseline;
    // Colour table indices; an index outside the table is the automatic colour.
    int foreground = -1;
    int background = -1;

    // Everything of the paragraph format but its line spacing, which two words give together.
    ParagraphFormat paragraph;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    TabKind nextTabKind = TabKind::Left;
    // 0 outside tables, 1 in a table, 2 and more in tables nested in cells.
    int tableLevel = 0;
    // Inside \nesttableprops, where the row definition is a nested table's.
    bool nestedTableProperties = false;

    // \uc: how many fallback bytes follow each \u.
    int unicodeSkip = 1;

    void ResetCharacterFormat() {
        font.reset();
        fontSize = kDefaultFontSize;
        bold = italic = underline = strikeThrough = hidden = false;
        position = VerticalPosition::Baseline;
        foreground = background = -1;
    }

    void ResetParagraphFormat() {
        paragraph = {};
        lineSpacing = 0;
        lineSpacingMultiple = false;
        nextTabKind = TabKind::Left;
        tableLevel = 0;
    }

    // Row definitions inside a nested table describe that table, which the model flattens into
    // its cell, and must not replace the definition of the row that holds it.
    bool InNestedTable() const { return tableLevel >= 2 || nestedTableProperties; }
};

}  // namespace RichText
