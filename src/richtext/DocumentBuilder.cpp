/*
 * Builds the document's blocks from the reader's events. Text, tabs, line breaks and pictures go
 * into the open paragraph, either its prefix or its items; EndParagraph moves that paragraph into
 * blocks_ or into the cell being read, and EndCell and EndRow gather cells into rows of table_,
 * which goes into blocks_ when a paragraph outside a table comes or when Finish runs. Every
 * addition is charged against budget_ through Spend, and once that runs out nothing more is added
 * until Finish, which closes what is open and replaces lone surrogate halves in every paragraph.
 */
#include "richtext/DocumentBuilder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace RichText {
namespace {

// The width a cell gets when its row defines fewer boundaries than it has cells: one inch.
constexpr std::int64_t kDefaultCellWidth = 1440;
constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A "\uN" may name half of a surrogate pair whose other half never comes; such a half is not a
// character and would upset every consumer of UTF-16.
void ReplaceLoneSurrogates(std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high half followed by a low half is a valid pair; both units are kept and the loop
        // moves past the low one.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            text[i] = kReplacement;
        }
    }
}

void ReplaceLoneSurrogates(std::vector<Inline>& items) {
    for (Inline& item : items) {
        if (auto* run = std::get_if<TextRun>(&item)) {
            ReplaceLoneSurrogates(run->text);
        }
    }
}

void ReplaceLoneSurrogates(Paragraph& paragraph) {
    ReplaceLoneSurrogates(paragraph.prefix);
    ReplaceLoneSurrogates(paragraph.items);
}

}  // namespace

void DocumentBuilder::AppendText(Target target, std::u16string_view text,
                                 const CharacterFormat& format) {
    if (text.empty()) {
        return;
    }
    std::vector<Inline>& items = Items(target);
    const std::size_t textBytes = text.size() * sizeof(char16_t);
    if (!items.empty()) {
        // Text in the same format as the last run joins it and is charged only for its characters;
        // otherwise a new run is charged for the Inline and the font name as well.
        if (auto* run = std::get_if<TextRun>(&items.back()); run && run->format == format) {
            if (Spend(textBytes)) {
                run->text.append(text);
            }
            return;
        }
    }
    if (Spend(sizeof(Inline) + textBytes + format.fontName.size() * sizeof(char16_t))) {
        items.emplace_back(TextRun{std::u16string(text), format});
    }
}

void DocumentBuilder::AppendTab(Target target) {
    if (Spend(sizeof(Inline))) {
        Items(target).emplace_back(Tab{});
    }
}

void DocumentBuilder::AppendLineBreak() {
    if (Spend(sizeof(Inline))) {
        paragraph_.items.emplace_back(LineBreak{});
    }
}

void DocumentBuilder::AppendPicture(Target target, Picture picture) {
    if (Spend(sizeof(Inline) + picture.data.size())) {
        Items(target).emplace_back(std::move(picture));
    }
}

void DocumentBuilder::EndParagraph(const ParagraphFormat& format, bool inTable) {
    if (!Spend(sizeof(Block) + format.tabStops.size() * sizeof(TabStop))) {
        return;
    }
    // The moved-from paragraph is reset so that HasOpenParagraph reports nothing open afterwards.
    Paragraph paragraph = std::move(paragraph_);
    paragraph_ = {};
    paragraph.format = format;
    if (inTable) {
        cellParagraphs_.push_back(std::move(paragraph));
    } else {
        // Closing the table first puts its rows in blocks_ ahead of this paragraph.
        CloseTable();
        blocks_.emplace_back(std::move(paragraph));
    }
}

void DocumentBuilder::EndCell(const ParagraphFormat& format) {
    EndParagraph(format, true);
    if (Spend(sizeof(TableCell))) {
        // The right boundary stays zero here; EndRow sets it from the row definition.
        rowCells_.push_back({0, std::move(cellParagraphs_)});
        cellParagraphs_.clear();
    }
}

void DocumentBuilder::ResetRowDefinition() {
    definition_ = {};
}

void DocumentBuilder::EndRow(const ParagraphFormat& format) {
    // Text after the last \cell still belongs to the row and becomes one more cell.
    if (HasOpenParagraph()) {
        EndParagraph(format, true);
    }
    if (!cellParagraphs_.empty() && Spend(sizeof(TableCell))) {
        rowCells_.push_back({0, std::move(cellParagraphs_)});
        cellParagraphs_.clear();
    }
    if (rowCells_.empty() || !Spend(sizeof(TableRow))) {
        return;
    }
    // Boundaries the definition lacks continue from the last one, and a boundary left of the one
    // before it is moved onto it, so that every cell has a width of zero or more.
    std::int64_t previous = definition_.left;
    // For example, with left 0, boundaries {2000, 1500} and three cells: cell 0 gets 2000, cell 1
    // gets max(1500, 2000) = 2000, and cell 2 gets 2000 + 1440 = 3440.
    for (std::size_t i = 0; i < rowCells_.size(); ++i) {
        std::int64_t boundary = i < definition_.boundaries.size() ? definition_.boundaries[i]
                                                                  : previous + kDefaultCellWidth;
        if (i > 0) {
            boundary = std::max(boundary, previous);
        }
        // Capping at kMaxLength before the narrowing cast keeps the value within int.
        boundary = std::min<std::int64_t>(boundary, kMaxLength);
        rowCells_[i].rightBoundary = static_cast<int>(boundary);
        previous = boundary;
    }
    table_.rows.push_back({definition_.left, definition_.cellGap, std::move(rowCells_)});
    rowCells_.clear();
}

std::vector<Block> DocumentBuilder::Finish(const ParagraphFormat& format, bool inTable) {
    // With finishing_ set, Spend grants every request, so a spent budget cannot stop the open
    // paragraph, row or table from being closed.
    finishing_ = true;
    if (HasOpenParagraph()) {
        EndParagraph(format, inTable);
    }
    CloseTable();
    // The repair runs once at the end because both halves of a pair may arrive in separate appends
    // to the same run.
    for (Block& block : blocks_) {
        if (auto* paragraph = std::get_if<Paragraph>(&block)) {
            ReplaceLoneSurrogates(*paragraph);
            continue;
        }
        for (TableRow& row : std::get<Table>(block).rows) {
            for (TableCell& cell : row.cells) {
                for (Paragraph& paragraph : cell.paragraphs) {
                    ReplaceLoneSurrogates(paragraph);
                }
            }
        }
    }
    return std::move(blocks_);
}

bool DocumentBuilder::Spend(std::size_t bytes) {
    // Closing what is open takes a few objects, and keeps what was read before the budget ran
    // out.
    if (finishing_) {
        return true;
    }
    // After one refusal every later request is refused too, even a smaller one, so nothing read
    // later appears after a gap.
    if (budgetSpent_ || bytes > budget_) {
        budgetSpent_ = true;
        return false;
    }
    budget_ -= bytes;
    return true;
}

std::vector<Inline>& DocumentBuilder::Items(Target target) {
    return target == Target::Prefix ? paragraph_.prefix : paragraph_.items;
}

bool DocumentBuilder::HasOpenParagraph() const {
    return !paragraph_.items.empty() || !paragraph_.prefix.empty();
}

void DocumentBuilder::CloseTable() {
    if (!rowCells_.empty() || !cellParagraphs_.empty()) {
        // A row whose \row never came is still closed and kept, using an empty paragraph format.
        EndRow({});
    }
    if (!table_.rows.empty()) {
        blocks_.emplace_back(std::move(table_));
        table_ = {};
    }
}

}  // namespace RichText
