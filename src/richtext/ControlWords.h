#pragma once

#include <string_view>

namespace RichText {

// The control words the reader acts on. Every other word is ignored, as the format asks of
// words a reader does not know.
enum class Keyword {
    Unknown,

    // Destinations: a group that starts with one of these holds something other than text.
    FontTable,
    ColourTable,
    Picture,
    ListText,
    UnicodePair,
    UnicodeHalf,
    Object,
    ObjectResult,
    NestedTableProperties,
    // Groups whose content is shown as it is: a field's result, or the picture of a shape.
    ShownDestination,
    // Groups that hold nothing to show: document information, styles, headers, field codes,
    // and the like.
    HiddenDestination,

    // The document's code page and default font.
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,

    // Font and colour table entries.
    Font,
    FontCharSet,
    FontCodePage,
    Red,
    Green,
    Blue,

    // Paragraphs.
    Paragraph,
    ParagraphDefaults,
    Line,
    Tab,
    AlignLeft,
    AlignRight,
    AlignCentre,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineSpacingMultiple,
    TabPosition,
    TabRight,
    TabCentre,
    TabDecimal,
    BarTab,

    // Tables.
    InTable,
    TableLevel,
    RowDefaults,
    RowLeft,
    RowGap,
    CellBoundary,
    Cell,
    Row,
    NestedCell,
    NestedRow,

    // Characters.
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Superscript,
    Subscript,
    NoSuperscript,
    RaiseBy,
    LowerBy,
    FontSize,
    Foreground,
    Background,
    Hidden,
    UnicodeSkip,
    Unicode,
    // A word that stands for one character, given alongside it.
    Character,

    // Picture properties.
    Png,
    Jpeg,
    Emf,
    Wmf,
    Dib,
    DeviceBitmap,
    // A picture kind the model has no place for (QuickDraw, OS/2 metafiles).
    OtherPicture,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    BitmapBitsPerPixel,
    BitmapPlanes,
    BitmapBytesPerRow,
};

struct KeywordInfo {
    Keyword keyword = Keyword::Unknown;
    // For Keyword::Character, the character the word stands for.
    char16_t character = 0;
};

KeywordInfo LookUpKeyword(std::string_view word);

// Whether the word starts a destination, which "\*" in front of it makes optional: a reader
// skips an optional destination it does not know, but acts on one it knows.
bool IsDestination(Keyword keyword);

}  // namespace RichText
