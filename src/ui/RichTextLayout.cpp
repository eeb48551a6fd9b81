#include "ui/RichTextLayout.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "ui/FontResolver.h"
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

// Text in a symbol face arrives at the private code points U+F000 on. Where
// no face draws those, its signs are drawn from Unicode in the face's
// substitute: a face installed under the name but laid out by Unicode, as
// the PostScript Symbol stand-ins are, draws neither the codes nor the signs,
// and Qt takes no other face in for a symbol face's missing glyphs.
bool DrawnFromUnicode(const RichText::CharacterFormat& format) {
    return format.charSet == static_cast<int>(TFontCharset::Symbol) &&
           !DrawsSymbolCodes(QString::fromStdU16String(format.fontName));
}

QString RunText(const RichText::TextRun& run) {
    QString text = QString::fromStdU16String(run.text);
    if (DrawnFromUnicode(run.format)) {
        const TSymbolSet symbols = SymbolSetOf(QString::fromStdU16String(run.format.fontName));
        for (QChar& character : text) {
            const char16_t code = character.unicode();
            if (code >= 0xF020 && code <= 0xF0FF) {
                character = QChar(SymbolCharacter(symbols, static_cast<unsigned char>(code)));
            }
        }
    }
    return BreakLongWords(text);
}

QString Family(const RichText::CharacterFormat& format) {
    const QString face = QString::fromStdU16String(format.fontName);
    return DrawnFromUnicode(format) ? SubstituteFamily(face) : face;
}

QTextCharFormat CharFormat(const RichText::CharacterFormat& source) {
    QTextCharFormat format;
    QFont font;
    if (!source.fontName.empty()) {
        font.setFamilies({Family(source)});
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
        const std::shared_ptr<const TGraphic> graphic = pictures_ ? pictures_(picture) : nullptr;
        QSize size = PictureDisplaySize(picture);
        if (size.isEmpty() && graphic) {
            size = QSize(graphic->Width(), graphic->Height())
                       .boundedTo(QSize(kLargestPictureSide, kLargestPictureSide));
        }
        if (size.width() > widestPicture_ && widestPicture_ > 0) {
            size =
                QSize(widestPicture_, std::max(1, static_cast<int>(std::int64_t{size.height()} *
                                                                   widestPicture_ / size.width())));
        }
        if (size.isEmpty()) {
            return;
        }
        // Drawn at the screen's resolution: text and metafiles in the
        // picture stay sharp on a scaled screen.
        const qreal ratio = qGuiApp->devicePixelRatio();
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        if (graphic) {
            QPainter painter(&image);
            graphic->Draw(painter, QRect(QPoint(0, 0), size));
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
