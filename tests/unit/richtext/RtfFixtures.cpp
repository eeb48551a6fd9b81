/*
 * Helpers for the RTF tests: they turn text into reader input, read it, and walk a Document to
 * flatten its paragraphs into visible text or collect paragraphs, runs, pictures and the single
 * table. ForEachParagraph is the shared walk used by VisibleText and Pictures. It visits top-level
 * paragraphs directly and table blocks row by row, then cell by cell. The returned pointers and
 * references point into the document passed in, so they must not outlive it.
 */
#include "richtext/RtfFixtures.h"

#include <gtest/gtest.h>

#include <variant>

#include "richtext/RtfReader.h"

namespace RtfFixtures {
namespace {

using namespace RichText;

// Each inline item adds text: a run adds its text, a tab adds '\t' and a line break '\v', and any
// other item, pictures included, adds U+FFFC.
void AppendItems(const std::vector<Inline>& items, std::u16string& text) {
    for (const Inline& item : items) {
        if (const auto* run = std::get_if<TextRun>(&item)) {
            text += run->text;
        } else if (std::holds_alternative<Tab>(item)) {
            text += u'\t';
        } else if (std::holds_alternative<LineBreak>(item)) {
            text += u'\v';
        } else {
            text += u'\uFFFC';
        }
    }
}

// The list prefix comes before the paragraph's own items, and every paragraph ends with '\n', even
// an empty one.
void AppendParagraph(const Paragraph& paragraph, std::u16string& text) {
    AppendItems(paragraph.prefix, text);
    AppendItems(paragraph.items, text);
    text += u'\n';
}

template <typename Visit>
void ForEachParagraph(const Document& document, Visit visit) {
    for (const Block& block : document.blocks) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            visit(*paragraph);
            continue;
        }
        // Any block that is not a paragraph is taken to be a table; std::get throws
        // std::bad_variant_access if it holds anything else.
        for (const TableRow& row : std::get<Table>(block).rows) {
            for (const TableCell& cell : row.cells) {
                for (const Paragraph& paragraph : cell.paragraphs) {
                    visit(paragraph);
                }
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// On rejection the failure is recorded and an empty Document is returned, so the test carries on
// and reports its other mismatches.
Document Read(std::string_view rtf) {
    std::optional<Document> result = ReadRtf(Bytes(rtf));
    EXPECT_TRUE(result.has_value()) << rtf;
    return result ? std::move(*result) : Document{};
}

std::u16string VisibleText(const Document& document) {
    std::u16string text;
    ForEachParagraph(document,
                     [&](const Paragraph& paragraph) { AppendParagraph(paragraph, text); });
    return text;
}

// Unlike ForEachParagraph, this skips paragraphs inside tables.
std::vector<const Paragraph*> Paragraphs(const Document& document) {
    std::vector<const Paragraph*> paragraphs;
    for (const Block& block : document.blocks) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            paragraphs.push_back(paragraph);
        }
    }
    return paragraphs;
}

std::vector<const TextRun*> Runs(const Paragraph& paragraph) {
    std::vector<const TextRun*> runs;
    for (const Inline& item : paragraph.items) {
        if (const auto* run = std::get_if<TextRun>(&item)) {
            runs.push_back(run);
        }
    }
    return runs;
}

// Looks in both the prefix and the items of each paragraph, those in table cells included.
std::vector<const Picture*> Pictures(const Document& document) {
    std::vector<const Picture*> pictures;
    ForEachParagraph(document, [&](const Paragraph& paragraph) {
        for (const std::vector<Inline>* items : {&paragraph.prefix, &paragraph.items}) {
            for (const Inline& item : *items) {
                if (const auto* picture = std::get_if<Picture>(&item)) {
                    pictures.push_back(picture);
                }
            }
        }
    });
    return pictures;
}

// kNone is static so the reference returned on failure stays valid. With several tables, the count
// check fails and kNone is returned, not the last table found.
const Table& OnlyTable(const Document& document) {
    static const Table kNone;
    const Table* found = nullptr;
    int count = 0;
    for (const Block& block : document.blocks) {
        if (const auto* table = std::get_if<Table>(&block)) {
            found = table;
            ++count;
        }
    }
    EXPECT_EQ(count, 1);
    return count == 1 ? *found : kNone;
}

}  // namespace RtfFixtures
