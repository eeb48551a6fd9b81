// Runs the RTF reader over arbitrary bytes, as when any file at all is named as an article, and
// checks what a layout engine relies on in the document it returns: nothing larger than the data
// could describe, lengths and sizes within their limits, runs that hold well-formed UTF-16, and
// tables whose rows have cells with boundaries in order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "richtext/RtfReader.h"

namespace {

using namespace RichText;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsLength(int value) {
    return value >= -kMaxLength && value <= kMaxLength;
}

void CheckText(const std::u16string& text) {
    Check(!text.empty());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            Check(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF);
            ++i;
        } else {
            Check(unit < 0xDC00 || unit > 0xDFFF);
        }
    }
}

// Counts what the document holds: every character, picture byte, inline item, paragraph, cell
// and row stands for at least one byte of the data.
class Checker {
  public:
    void Items(const std::vector<Inline>& items) {
        for (const Inline& item : items) {
            ++size_;
            if (const auto* run = std::get_if<TextRun>(&item)) {
                CheckText(run->text);
                Check(run->format.fontSize >= 1 && run->format.fontSize <= kMaxFontSize);
                size_ += run->text.size();
            } else if (const auto* picture = std::get_if<Picture>(&item)) {
                Check(picture->width >= 0 && picture->height >= 0);
                Check(IsLength(picture->width) && IsLength(picture->height));
                Check(picture->goalWidth >= 0 && picture->goalHeight >= 0);
                Check(IsLength(picture->goalWidth) && IsLength(picture->goalHeight));
                Check(picture->scaleX > 0 && picture->scaleY > 0);
                size_ += picture->data.size();
            }
        }
    }

    void Paragraph(const RichText::Paragraph& paragraph) {
        ++size_;
        const ParagraphFormat& format = paragraph.format;
        Check(IsLength(format.leftIndent) && IsLength(format.rightIndent));
        Check(IsLength(format.firstLineIndent));
        Check(format.spaceBefore >= 0 && IsLength(format.spaceBefore));
        Check(format.spaceAfter >= 0 && IsLength(format.spaceAfter));
        Check(format.lineSpacing.amount >= 0 && IsLength(format.lineSpacing.amount));
        Check(format.tabStops.size() <= 64);
        for (const TabStop& stop : format.tabStops) {
            Check(stop.position >= 0 && IsLength(stop.position));
        }
        Items(paragraph.prefix);
        Items(paragraph.items);
    }

    void Table(const RichText::Table& table) {
        Check(!table.rows.empty());
        for (const TableRow& row : table.rows) {
            ++size_;
            Check(!row.cells.empty());
            Check(IsLength(row.left) && row.cellGap >= 0 && IsLength(row.cellGap));
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                ++size_;
                const TableCell& cell = row.cells[i];
                Check(IsLength(cell.rightBoundary));
                Check(i == 0 || cell.rightBoundary >= row.cells[i - 1].rightBoundary);
                for (const RichText::Paragraph& paragraph : cell.paragraphs) {
                    Paragraph(paragraph);
                }
            }
        }
    }

    std::size_t Size() const { return size_; }

  private:
    std::size_t size_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<Document> result = ReadRtf(bytes);
    Check(result.has_value() == (size >= 5 && std::memcmp(data, "{\\rtf", 5) == 0));
    if (!result) {
        return 0;
    }
    const Document& document = *result;
    Check(document.readCompletely == document.damage.empty());
    Checker checker;
    for (const Block& block : document.blocks) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            checker.Paragraph(*paragraph);
        } else {
            checker.Table(std::get<Table>(block));
        }
    }
    Check(checker.Size() <= size);
    return 0;
}
