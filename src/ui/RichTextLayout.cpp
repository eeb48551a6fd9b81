#include "ui/RichTextLayout.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "ui/TextLayout.h"

namespace Ui {
namespace {

using RichText::Inline;

constexpr int kTwipsPerPixel = 15;
constexpr int kHundredthsOfMmPerInch = 2540;
constexpr int kTwipsPerInch = 1440;
// The format's default tab stops lie half an inch apart.
constexpr int kDefaultTabStopPixels = 48;
// A picture larger than this on either side is drawn at this size: no page
// shows more, and a damaged size must not claim the memory of a huge image.
constexpr int kLargestPictureSide = 4096;

int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

// Half-points to pixels at 96 per inch.
int FontPixels(int halfPoints) {
    return std::max(1, static_cast<int>(std::lround(halfPoints * 2 / 3.0)));
}

QColor ToColor(const RichText::Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The Symbol face's letters and signs from 0xA0 on, by their Unicode
// characters; 0 where the face has no sign.
constexpr char16_t kSymbolUpperHalf[96] = {
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,      0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};

// The Symbol face's Greek letters, in the Latin letters' places.
constexpr char16_t kSymbolGreek[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
                                       0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD,
                                       0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5,
                                       0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};

char16_t SymbolFaceCharacter(unsigned byte) {
    if (byte >= 'a' && byte <= 'z') {
        return kSymbolGreek[byte - 'a'];
    }
    if (byte >= 'A' && byte <= 'Z') {
        // The capitals lie in the same order, but Greek has capitals where
        // Latin does not: the final sigma's place holds a small letter.
        const char16_t small = kSymbolGreek[byte - 'A'];
        return byte == 'V'   ? u'\u03C2'
               : byte == 'J' ? u'\u03D1'
                             : static_cast<char16_t>(small - 0x20);
    }
    switch (byte) {
        case 0x22:
            return u'\u2200';
        case 0x24:
            return u'\u2203';
        case 0x27:
            return u'\u220B';
        case 0x2A:
            return u'\u2217';
        case 0x2D:
            return u'\u2212';
        case 0x40:
            return u'\u2245';
        case 0x5C:
            return u'\u2234';
        case 0x5E:
            return u'\u22A5';
        case 0x60:
            return u'\u203E';
        case 0x7E:
            return u'\u223C';
        default:
            break;
    }
    if (byte >= 0xA0) {
        const char16_t sign = kSymbolUpperHalf[byte - 0xA0];
        return sign != 0 ? sign : u'\uFFFD';
    }
    return static_cast<char16_t>(byte);
}

// The bullets that word processors set in Wingdings and other symbol faces.
char16_t SymbolBullet(unsigned byte) {
    switch (byte) {
        case 0x6C:  // filled circle
            return u'\u25CF';
        case 0x6E:  // filled square
        case 0xA7:  // small square
            return u'\u25AA';
        case 0x71:  // hollow square
            return u'\u25A1';
        case 0x76:  // diamond
            return u'\u2756';
        case 0xB7:  // bullet
            return u'\u2022';
        case 0xD8:  // arrowhead
            return u'\u27A2';
        case 0xFC:  // check mark
            return u'\u2713';
        default:
            return u'\uFFFD';
    }
}

// Text in a symbol face arrives at the private code points U+F000 on. Where
// that face is not installed, the Symbol face's signs and the bullets of the
// others are drawn from Unicode.
QString RunText(const RichText::TextRun& run) {
    QString text = QString::fromStdU16String(run.text);
    const QString face = QString::fromStdU16String(run.format.fontName);
    if (run.format.charSet == static_cast<int>(TFontCharset::Symbol) &&
        !QFontDatabase::hasFamily(face)) {
        const bool symbolFace = face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
        for (QChar& character : text) {
            const char16_t code = character.unicode();
            if (code >= 0xF020 && code <= 0xF0FF) {
                const unsigned byte = code - 0xF000u;
                character = QChar(symbolFace ? SymbolFaceCharacter(byte) : SymbolBullet(byte));
            }
        }
    }
    return BreakLongWords(text);
}

QTextCharFormat CharFormat(const RichText::CharacterFormat& source) {
    QTextCharFormat format;
    QFont font;
    if (!source.fontName.empty()) {
        font.setFamilies({QString::fromStdU16String(source.fontName)});
    }
    font.setPixelSize(FontPixels(source.fontSize));
    font.setBold(source.bold);
    font.setItalic(source.italic);
    font.setUnderline(source.underline);
    font.setStrikeOut(source.strikeThrough);
    format.setFont(font, source.fontName.empty() ? QTextCharFormat::FontPropertiesSpecifiedOnly
                                                 : QTextCharFormat::FontPropertiesAll);
    if (source.position == RichText::VerticalPosition::Superscript) {
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (source.position == RichText::VerticalPosition::Subscript) {
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    }
    format.setForeground(source.foreground ? ToColor(*source.foreground) : QColor(Qt::black));
    if (source.background) {
        format.setBackground(ToColor(*source.background));
    }
    return format;
}

Qt::Alignment ToAlignment(RichText::Alignment alignment) {
    switch (alignment) {
        case RichText::Alignment::Right:
            return Qt::AlignRight;
        case RichText::Alignment::Centre:
            return Qt::AlignHCenter;
        case RichText::Alignment::Justify:
            return Qt::AlignJustify;
        case RichText::Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

QTextOption::TabType ToTabType(RichText::TabKind kind) {
    switch (kind) {
        case RichText::TabKind::Right:
            return QTextOption::RightTab;
        case RichText::TabKind::Centre:
            return QTextOption::CenterTab;
        case RichText::TabKind::Decimal:
            return QTextOption::DelimiterTab;
        case RichText::TabKind::Left:
            break;
    }
    return QTextOption::LeftTab;
}

void ApplyLineSpacing(QTextBlockFormat& format, const RichText::LineSpacing& spacing) {
    switch (spacing.rule) {
        case RichText::LineSpacingRule::AtLeast:
            format.setLineHeight(Pixels(spacing.amount), QTextBlockFormat::MinimumHeight);
            break;
        case RichText::LineSpacingRule::Exactly:
            format.setLineHeight(Pixels(spacing.amount), QTextBlockFormat::FixedHeight);
            break;
        case RichText::LineSpacingRule::Multiple:
            format.setLineHeight(spacing.amount * 100.0 / 240,
                                 QTextBlockFormat::ProportionalHeight);
            break;
        case RichText::LineSpacingRule::Single:
            break;
    }
}

// The format measures tab stops from the page's left margin, the layout from
// where the line starts: the first line's start, where tabs mostly stand.
// A hanging first line also stops at the left indent, where the text of a
// bulleted or numbered paragraph lines up, as word processors do.
QList<QTextOption::Tab> TabStops(const RichText::ParagraphFormat& source) {
    const int lineStart = Pixels(source.leftIndent) + Pixels(source.firstLineIndent);
    QList<QTextOption::Tab> tabs;
    if (source.firstLineIndent < 0) {
        tabs.append(QTextOption::Tab(Pixels(source.leftIndent) - lineStart, QTextOption::LeftTab));
    }
    for (const RichText::TabStop& stop : source.tabStops) {
        const int position = Pixels(stop.position) - lineStart;
        if (position > 0) {
            tabs.append(QTextOption::Tab(position, ToTabType(stop.kind), QLatin1Char('.')));
        }
    }
    std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) {
        return a.position < b.position;
    });
    return tabs;
}

QTextBlockFormat BlockFormat(const RichText::ParagraphFormat& source) {
    QTextBlockFormat format;
    format.setAlignment(ToAlignment(source.alignment));
    format.setLeftMargin(Pixels(source.leftIndent));
    format.setRightMargin(Pixels(source.rightIndent));
    format.setTextIndent(Pixels(source.firstLineIndent));
    format.setTopMargin(Pixels(source.spaceBefore));
    format.setBottomMargin(Pixels(source.spaceAfter));
    ApplyLineSpacing(format, source.lineSpacing);
    format.setTabPositions(TabStops(source));
    return format;
}

// Writes blocks at a cursor; the first paragraph takes the block the cursor
// stands in, which a new document, a table cell and the end of a table all
// offer empty.
class DocumentWriter {
  public:
    DocumentWriter(QTextDocument& document, const TRichTextPictureSource& pictures,
                   int widestPicture)
        : document_(document), pictures_(pictures), widestPicture_(widestPicture) {}

    // After a table the cursor stands in the empty block that follows it.
    void WriteBlocks(QTextCursor& cursor, const std::vector<RichText::Block>& blocks) {
        bool freshBlock = true;
        for (const RichText::Block& block : blocks) {
            if (const auto* paragraph = std::get_if<RichText::Paragraph>(&block)) {
                WriteParagraph(cursor, *paragraph, freshBlock);
                freshBlock = false;
            } else {
                WriteTable(cursor, std::get<RichText::Table>(block));
                freshBlock = true;
            }
        }
    }

  private:
    void WriteParagraph(QTextCursor& cursor, const RichText::Paragraph& paragraph,
                        bool freshBlock) {
        const QTextBlockFormat format = BlockFormat(paragraph.format);
        if (freshBlock) {
            cursor.setBlockFormat(format);
        } else {
            cursor.insertBlock(format);
        }
        for (const Inline& item : paragraph.prefix) {
            WriteInline(cursor, item);
        }
        for (const Inline& item : paragraph.items) {
            WriteInline(cursor, item);
        }
    }

    void WriteInline(QTextCursor& cursor, const Inline& item) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, RichText::TextRun>) {
                    format_ = CharFormat(value.format);
                    cursor.insertText(RunText(value), format_);
                } else if constexpr (std::is_same_v<T, RichText::Tab>) {
                    cursor.insertText(QStringLiteral("\t"), format_);
                } else if constexpr (std::is_same_v<T, RichText::LineBreak>) {
                    cursor.insertText(QString(QChar::LineSeparator), format_);
                } else {
                    WritePicture(cursor, value);
                }
            },
            item);
    }

    // A picture that gives no size is drawn at its own; one wider than the
    // text is scaled down to its width, which it would otherwise push onto
    // a line of its own below a line as tall as itself.
    void WritePicture(QTextCursor& cursor, const RichText::Picture& picture) {
        QSize size = PictureDisplaySize(picture);
        if (size.isEmpty() && pictures_) {
            size = pictures_(picture, QSize()).size();
        }
        if (size.width() > widestPicture_ && widestPicture_ > 0) {
            size =
                QSize(widestPicture_, std::max(1, static_cast<int>(std::int64_t{size.height()} *
                                                                   widestPicture_ / size.width())));
        }
        if (size.isEmpty()) {
            return;
        }
        QImage image = pictures_ ? pictures_(picture, size) : QImage();
        if (image.isNull()) {
            image = QImage(size, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        const QString name = QStringLiteral("article-picture:%1").arg(++pictureCount_);
        document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(size.width());
        format.setHeight(size.height());
        cursor.insertImage(format);
    }

    void WriteTable(QTextCursor& cursor, const RichText::Table& table) {
        int columns = 0;
        for (const RichText::TableRow& row : table.rows) {
            columns = std::max(columns, static_cast<int>(row.cells.size()));
        }
        const RichText::TableRow& first = table.rows.front();
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderBrush(Qt::black);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(std::max(1, Pixels(first.cellGap)));
        format.setLeftMargin(std::max(0, Pixels(first.left)));
        QList<QTextLength> widths;
        int left = first.left;
        for (const RichText::TableCell& cell : first.cells) {
            widths.append(QTextLength(QTextLength::FixedLength,
                                      std::max(1, Pixels(cell.rightBoundary - left))));
            left = cell.rightBoundary;
        }
        format.setColumnWidthConstraints(widths);
        QTextTable* target =
            cursor.insertTable(static_cast<int>(table.rows.size()), columns, format);
        for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
            const auto& cells = table.rows[static_cast<std::size_t>(r)].cells;
            for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
                QTextCursor inCell = target->cellAt(r, c).firstCursorPosition();
                bool freshCell = true;
                for (const RichText::Paragraph& paragraph :
                     cells[static_cast<std::size_t>(c)].paragraphs) {
                    WriteParagraph(inCell, paragraph, freshCell);
                    freshCell = false;
                }
            }
            // A row with fewer cells than the widest spans its last cell to the end.
            const int count = static_cast<int>(cells.size());
            if (count < columns) {
                target->mergeCells(r, count - 1, 1, columns - count + 1);
            }
        }
        cursor = target->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
    }

    QTextDocument& document_;
    const TRichTextPictureSource& pictures_;
    int widestPicture_;
    QTextCharFormat format_;
    int pictureCount_ = 0;
};

// Twips from a picture's own size: pixels for bitmaps, hundredths of a
// millimetre for metafiles.
std::int64_t OwnTwips(const RichText::Picture& picture, int size) {
    const bool metafile =
        picture.kind == RichText::PictureKind::Wmf || picture.kind == RichText::PictureKind::Emf;
    return metafile ? std::int64_t{size} * kTwipsPerInch / kHundredthsOfMmPerInch
                    : std::int64_t{size} * kTwipsPerPixel;
}

int DisplayPixels(const RichText::Picture& picture, int goal, int own, int scale) {
    const std::int64_t twips = goal > 0 ? goal : OwnTwips(picture, own);
    const std::int64_t pixels = twips * std::max(scale, 0) / 100 / kTwipsPerPixel;
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 0, kLargestPictureSide));
}

}  // namespace

QSize PictureDisplaySize(const RichText::Picture& picture) {
    return {DisplayPixels(picture, picture.goalWidth, picture.width, picture.scaleX),
            DisplayPixels(picture, picture.goalHeight, picture.height, picture.scaleY)};
}

void BuildTextDocument(QTextDocument& target, const RichText::Document& source,
                       const TRichTextPictureSource& pictures, int widestPicture) {
    QTextOption option = target.defaultTextOption();
    option.setTabStopDistance(kDefaultTabStopPixels);
    target.setDefaultTextOption(option);
    QTextCursor cursor(&target);
    cursor.beginEditBlock();
    DocumentWriter(target, pictures, widestPicture).WriteBlocks(cursor, source.blocks);
    cursor.endEditBlock();
}

}  // namespace Ui
