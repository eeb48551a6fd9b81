/*
 * Tests how the RTF reader builds Table blocks from \trowd row definitions, \cellx boundaries, and
 * the \cell and \row marks. RowsAndCells reads each body in a minimal document, takes its one
 * table through OnlyTable, and compares every row's cells by right boundary and by CellText, which
 * flattens a cell's paragraphs into one string. The remaining tests check a row's left edge and
 * gap, how a paragraph outside the table splits the document into separate tables, and that a row
 * left open before \row still yields one row.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "richtext/RtfFixtures.h"

// Table rows and cells, written the ways RTF writers write them.
namespace {

using namespace RichText;
using RtfFixtures::OnlyTable;
using RtfFixtures::Read;
using RtfFixtures::VisibleText;

// A row as the test expects it: each cell's right boundary and its paragraphs' texts, joined by
// "|".
struct ExpectedCell {
    int rightBoundary;
    std::u16string text;
};

using ExpectedRow = std::vector<ExpectedCell>;

// Appends the text of each TextRun in each paragraph, with "|" between paragraphs, so a cell of
// "a" then "b" gives "a|b". Any inline item other than a TextRun adds nothing, and a cell with no
// text gives an empty string.
std::u16string CellText(const TableCell& cell) {
    std::u16string text;
    for (const Paragraph& paragraph : cell.paragraphs) {
        // The separator depends on the text gathered so far, not on the paragraph count. An empty
        // first paragraph followed by "b" therefore gives "b", not "|b".
        if (!text.empty()) {
            text += u'|';
        }
        for (const Inline& item : paragraph.items) {
            if (const auto* run = std::get_if<TextRun>(&item)) {
                text += run->text;
            }
        }
    }
    return text;
}

// One case of RowsAndCells: a label, the RTF placed after \rtf1, and the expected rows, each a
// list of cells.
struct TableCase {
    const char* name;
    const char* body;
    std::vector<ExpectedRow> rows;
};

TEST(RtfTable, RowsAndCells) {
    // Boundaries are in twips. A cell beyond the defined boundaries ends 1440 after the cell
    // before it. With \trleft100 and no \cellx, the cells end at 1540 and 2980. In "cells without
    // \intbl" the second cell ends at 1000 + 1440 = 2440. A boundary left of the previous one is
    // raised to it. Nested cells written with \itap2 and \nestcell become further paragraphs of
    // the outer cell.
    const std::vector<TableCase> rows = {
        {"definition first",
         R"(\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)",
         {{{1000, u"a"}, {2000, u"b"}}}},
        {"definition at the row's end, as newer writers put it",
         R"(\pard\intbl a\cell b\cell{\trowd\cellx500\cellx900\row})",
         {{{500, u"a"}, {900, u"b"}}}},
        {"two rows, each with its own definition",
         R"(\trowd\cellx1000\intbl a\cell\row\trowd\cellx3000\cellx4000\intbl b\cell c\cell\row)",
         {{{1000, u"a"}}, {{3000, u"b"}, {4000, u"c"}}}},
        {"a definition stays in force for the rows after it",
         R"(\trowd\cellx1000\intbl a\cell\row\intbl b\cell\row)",
         {{{1000, u"a"}}, {{1000, u"b"}}}},
        {"a cell of two paragraphs",
         R"(\trowd\cellx1000\intbl a\par b\cell\row)",
         {{{1000, u"a|b"}}}},
        {"an empty cell",
         R"(\trowd\cellx1000\cellx2000\intbl\cell b\cell\row)",
         {{{1000, u""}, {2000, u"b"}}}},
        {"cells without \\intbl",
         R"(\trowd\cellx1000 a\cell b\cell\row)",
         {{{1000, u"a"}, {1440 + 1000, u"b"}}}},
        {"more cells than boundaries: one inch each after the last",
         R"(\trowd\trleft100\intbl a\cell b\cell\row)",
         {{{100 + 1440, u"a"}, {100 + 2 * 1440, u"b"}}}},
        {"a boundary left of the one before it moves onto it",
         R"(\trowd\cellx2000\cellx1500\intbl a\cell b\cell\row)",
         {{{2000, u"a"}, {2000, u"b"}}}},
        // No length goes past kMaxLength, the boundaries that follow from it included.
        {"a boundary beyond the longest length is cut to it",
         R"(\trowd\cellx99999999\intbl a\cell b\cell\row)",
         {{{kMaxLength, u"a"}, {kMaxLength, u"b"}}}},
        {"text after the last cell is one more cell",
         R"(\trowd\cellx1000\cellx2000\intbl a\cell b\row)",
         {{{1000, u"a"}, {2000, u"b"}}}},
        {"a row without cells is dropped",
         R"(\trowd\cellx1000\row\trowd\cellx500 a\cell\row)",
         {{{500, u"a"}}}},
        {"a nested table is flattened into its cell",
         R"(\trowd\cellx5000\pard\intbl a\par\pard\intbl\itap2 b\nestcell c\nestcell)"
         R"({\*\nesttableprops\trowd\cellx100\cellx200\nestrow}{\nonesttables\par})"
         R"(\pard\intbl d\cell{\trowd\cellx5000\row})",
         {{{5000, u"a|b|c|d"}}}},
        {"content put inside the nested row's properties",
         R"(\trowd\cellx5000\pard\intbl\itap2{\*\nesttableprops\trowd\cellx100 b\nestcell\nestrow})"
         R"(\itap1 c\cell\row)",
         {{{5000, u"b|c"}}}},
    };
    for (const TableCase& row : rows) {
        const Document document = Read(std::string(R"({\rtf1 )") + row.body + "}");
        const Table& table = OnlyTable(document);
        // ASSERTs on the row count and the cell count keep the indexing below in range. A mismatch
        // ends the whole test at that case.
        ASSERT_EQ(table.rows.size(), row.rows.size()) << row.name;
        for (std::size_t r = 0; r < row.rows.size(); ++r) {
            const std::vector<TableCell>& cells = table.rows[r].cells;
            ASSERT_EQ(cells.size(), row.rows[r].size()) << row.name << ", row " << r;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                EXPECT_EQ(cells[c].rightBoundary, row.rows[r][c].rightBoundary)
                    << row.name << ", row " << r << ", cell " << c;
                EXPECT_EQ(CellText(cells[c]), row.rows[r][c].text)
                    << row.name << ", row " << r << ", cell " << c;
            }
        }
    }
}

// \trgaph and \trleft are stored on the row as cellGap and left, and a negative left edge is kept
// as written.
TEST(RtfTable, RowKeepsItsLeftEdgeAndGap) {
    const Document document =
        Read(R"({\rtf1\trowd\trgaph108\trleft-108\cellx1000\intbl a\cell\row})");
    const Table& table = OnlyTable(document);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].left, -108);
    EXPECT_EQ(table.rows[0].cellGap, 108);
}

// After \row, "\pard after\par" is a paragraph outside the table, which closes the first table.
// The next \trowd then starts a second table, giving four blocks in all.
TEST(RtfTable, AParagraphOutsideTheTableEndsIt) {
    const Document document =
        Read(R"({\rtf1 before\par\trowd\cellx1000\intbl a\cell\row\pard after\par)"
             R"(\trowd\cellx1000\intbl b\cell\row})");
    ASSERT_EQ(document.blocks.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<Paragraph>(document.blocks[0]));
    EXPECT_TRUE(std::holds_alternative<Table>(document.blocks[1]));
    EXPECT_TRUE(std::holds_alternative<Paragraph>(document.blocks[2]));
    EXPECT_TRUE(std::holds_alternative<Table>(document.blocks[3]));
    // A cell's paragraph adds its own newline to the visible text, just like a paragraph outside a
    // table.
    EXPECT_EQ(VisibleText(document), u"before\na\nafter\nb\n");
}

// Each row is an unfinished table. The reader must still close it into one row of one cell, with
// boundary 1000 and text "a".
TEST(RtfTable, ARowLeftOpenStillCounts) {
    const char* const rows[] = {
        // The data ends after the cell.
        R"({\rtf1\trowd\cellx1000\intbl a\cell})",
        // A paragraph outside the table comes before \row.
        R"({\rtf1\trowd\cellx1000\intbl a\cell\pard\par})",
        // The data ends inside the cell.
        R"({\rtf1\trowd\cellx1000\intbl a})",
    };
    for (const char* rtf : rows) {
        const Document document = Read(rtf);
        const Table& table = OnlyTable(document);
        ASSERT_EQ(table.rows.size(), 1u) << rtf;
        ASSERT_EQ(table.rows[0].cells.size(), 1u) << rtf;
        EXPECT_EQ(table.rows[0].cells[0].rightBoundary, 1000) << rtf;
        EXPECT_EQ(CellText(table.rows[0].cells[0]), u"a") << rtf;
    }
}

}  // namespace
