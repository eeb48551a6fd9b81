#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The neutral document model that the RTF reader produces and a layout engine draws. It keeps
// what changes how an article looks and nothing of how the file spelled it: text is Unicode,
// colours are resolved to RGB, fonts are named, and lengths are in twips (1/1440 inch) as the
// format gives them.
namespace RichText {

// The character set a font without \fcharset reports: Windows' DEFAULT_CHARSET.
inline constexpr int kDefaultCharSet = 1;
// The size text has before any \fs, in half-points: 12 points.
inline constexpr int kDefaultFontSize = 24;
// The largest font size the word processors offer, 1638 points, in half-points. Larger sizes
// are cut to it.
inline constexpr int kMaxFontSize = 3276;
// No length in twips goes beyond this, about 9 metres, either way: no page is that large, and a
// layout engine may add a few of them in 32 bits. Longer ones are cut to it.
inline constexpr int kMaxLength = 1 << 19;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

enum class VerticalPosition { Baseline, Superscript, Subscript };

struct CharacterFormat {
    // Empty when the text names no font of the font table.
    std::u16string fontName;
    // The \fcharset number of the font, which a renderer uses to pick a face that covers it.
    int charSet = kDefaultCharSet;
    // In half-points.
    int fontSize = kDefaultFontSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    VerticalPosition position = VerticalPosition::Baseline;
    // Nothing stands for the automatic colour: the window text colour for the foreground, no
    // fill for the background.
    std::optional<Rgb> foreground;
    std::optional<Rgb> background;

    bool operator==(const CharacterFormat&) const = default;
};

// A stretch of text in one format. Never empty.
struct TextRun {
    std::u16string text;
    CharacterFormat format;
};

// A tab character: the text moves to the paragraph's next tab stop.
struct Tab {};

// A line break inside a paragraph (\line).
struct LineBreak {};

enum class PictureKind {
    Png,
    Jpeg,
    // A packed device-independent bitmap: its BITMAPINFO header, colour table and pixels.
    Dib,
    // A Windows 3 device-dependent bitmap: pixels only, laid out as bitsPerPixel, planes and
    // bytesPerRow say.
    DeviceBitmap,
    // A Windows metafile without its placeable header.
    Wmf,
    Emf,
};

struct Picture {
    PictureKind kind = PictureKind::Png;
    // The picture file's bytes, decoded from the hexadecimal or binary form the RTF stored.
    std::vector<std::uint8_t> data;
    // \picw and \pich: pixels for bitmaps, hundredths of a millimetre for metafiles; 0 when
    // the file does not say.
    int width = 0;
    int height = 0;
    // \picwgoal and \pichgoal: the size to draw at before scaling, in twips; 0 when not given.
    int goalWidth = 0;
    int goalHeight = 0;
    // \picscalex and \picscaley, in percent.
    int scaleX = 100;
    int scaleY = 100;
    // The mapping mode of a metafile (\wmetafileN), 0 for other kinds.
    int metafileMappingMode = 0;
    // The layout of a device-dependent bitmap's pixels; 0 for other kinds.
    int bitsPerPixel = 0;
    int planes = 0;
    int bytesPerRow = 0;
};

using Inline = std::variant<TextRun, Tab, LineBreak, Picture>;

enum class Alignment { Left, Right, Centre, Justify };

enum class TabKind { Left, Right, Centre, Decimal };

struct TabStop {
    // From the left indent's reference, the left margin, in twips.
    int position = 0;
    TabKind kind = TabKind::Left;

    bool operator==(const TabStop&) const = default;
};

enum class LineSpacingRule {
    // The height of the tallest character of the line.
    Single,
    // At least amount twips.
    AtLeast,
    // Exactly amount twips, even when characters are taller.
    Exactly,
    // amount / 240 times single spacing.
    Multiple,
};

struct LineSpacing {
    LineSpacingRule rule = LineSpacingRule::Single;
    int amount = 0;

    bool operator==(const LineSpacing&) const = default;
};

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    // In twips. The first-line indent is relative to the left indent and may be negative, for a
    // hanging first line.
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    LineSpacing lineSpacing;
    // In the order the file lists them.
    std::vector<TabStop> tabStops;

    bool operator==(const ParagraphFormat&) const = default;
};

struct Paragraph {
    ParagraphFormat format;
    // The visible bullet or number of a list paragraph with what follows it (usually a tab),
    // drawn before the text; empty for other paragraphs.
    std::vector<Inline> prefix;
    std::vector<Inline> items;
};

struct TableCell {
    // The cell's right edge, in twips from the left margin. Cells of a row never have a
    // boundary left of the cell before them.
    int rightBoundary = 0;
    // Paragraphs of nested tables are flattened into the cell that holds them.
    std::vector<Paragraph> paragraphs;
};

struct TableRow {
    // \trleft: the left edge of the row, in twips from the left margin.
    int left = 0;
    // \trgaph: half the space between the text of neighbouring cells, in twips.
    int cellGap = 0;
    // Never empty.
    std::vector<TableCell> cells;
};

struct Table {
    // Never empty.
    std::vector<TableRow> rows;
};

using Block = std::variant<Paragraph, Table>;

struct Document {
    std::vector<Block> blocks;
    // False when the reader met damage it had to work around: groups left open at the end or
    // closed that were never opened, data cut short, groups nested beyond the reader's limit, or
    // numbers beyond sense that it cut to their range. The blocks then hold what was readable.
    bool readCompletely = true;
    // The first damage met, in words, for tools that report it; empty when read completely.
    std::string damage;
};

}  // namespace RichText
