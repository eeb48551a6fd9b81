/*
 * Checks how the RTF reader treats input that is not RTF and input that is damaged, using the
 * helpers in RtfFixtures. Rejection is tested with ReadRtf itself, and accepted input goes through
 * Read. The table-driven tests check the visible text together with readCompletely and the damage
 * list, which must agree: a complete read has no damage and a partial read has some. Further tests
 * require out-of-range values to be clamped, deep nesting to leave the text around it intact, and
 * a DocumentBuilder with a small budget to stop adding content while its blocks stay well-formed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "richtext/DocumentBuilder.h"
#include "richtext/RtfFixtures.h"
#include "richtext/RtfReader.h"

// Data that is not RTF, and RTF that is damaged: the reader refuses the one and reads what it can
// of the other, saying that it could read it only in part.
namespace {

using namespace RichText;
using RtfFixtures::Bytes;
using RtfFixtures::Read;
using RtfFixtures::VisibleText;

TEST(RtfDamage, DataNotStartingAsRtfIsRefused) {
    // Every row must yield no document: empty input, a cut signature, any byte before the opening
    // brace (a space, a slash or three leading non-ASCII bytes), and a signature in capitals or
    // with an extra letter.
    const std::vector<std::string> rows = {
        "",
        "{\\rt",
        "foobar",
        "\\foobar",
        " {\\rtf1 a}",
        "/{\\rtf1 a}",
        "\xEF\xBB\xBF{\\rtf1 a}",
        "{\\RTF1 a}",
        "{\\urtf1 a}",
    };
    for (const std::string& data : rows) {
        // ReadRtf is called directly because Read would record a failure on rejection, which is
        // the expected outcome here.
        EXPECT_FALSE(ReadRtf(Bytes(data)).has_value()) << data;
    }
}

TEST(RtfDamage, SoundDataIsReadCompletely) {
    // A bare \rtf without a version number still counts as sound. The third row is built with an
    // explicit length of 13 (9 for the document, 2 for CR LF, 1 space, 1 zero byte) so the
    // trailing zero byte stays in the string; a plain literal would end at it.
    const std::vector<std::string> rows = {
        "{\\rtf}",
        "{\\rtf1 a}",
        // Writers end files with line ends, spaces or zero bytes.
        std::string("{\\rtf1 a}\r\n \0", 13),
    };
    for (const std::string& data : rows) {
        const Document document = Read(data);
        EXPECT_TRUE(document.readCompletely) << data;
        EXPECT_TRUE(document.damage.empty()) << data;
    }
}

// One row of the damage table: a label for failure messages, the damaged input, and the text
// VisibleText must give for it.
struct DamageCase {
    const char* name;
    std::string rtf;
    std::u16string text;
};

TEST(RtfDamage, DamagedDataYieldsWhatIsReadable) {
    // 600 levels of nesting around "lost". The row using this expects that word to be dropped
    // while "a" and "b" around it survive.
    const std::string deep = std::string(600, '{') + "lost" + std::string(600, '}');
    // Cut input keeps what was read and ends the open paragraph, so "{\rtf1 ab\" gives "ab\n".
    // Out-of-range numbers keep their text. An escape beyond Unicode becomes U+FFFD, and its "?"
    // fallback is still skipped.
    const std::vector<DamageCase> rows = {
        {"only the signature", "{\\rtf", u""},
        {"cut in the text", "{\\rtf1 a\\par bc", u"a\nbc\n"},
        {"cut in a control word", "{\\rtf1 ab\\", u"ab\n"},
        {"cut in a hex escape", "{\\rtf1 ab\\'4", u"ab\n"},
        {"cut in the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", u""},
        {"cut in picture data", "{\\rtf1 a{\\pict\\pngblip 8950", u"a\n"},
        {"cut in binary data", "{\\rtf1 a{\\pict\\pngblip\\bin100 xy", u"a\n"},
        {"a brace too many at the end", "{\\rtf1 a}}", u"a\n"},
        {"a brace too many in the middle", "{\\rtf1 a\\par}\\par b}", u"a\n\nb\n"},
        {"text after the end", "{\\rtf1 a} b", u"a b\n"},
        {"groups nested beyond the limit", "{\\rtf1 a" + deep + "b}", u"ab\n"},
        {"a font size beyond sense", "{\\rtf1\\fs99999999999999 a}", u"a\n"},
        {"an indent beyond sense", "{\\rtf1\\li2147483647 a\\par}", u"a\n"},
        {"a cell boundary beyond sense", "{\\rtf1\\trowd\\cellx99999999\\intbl a\\cell\\row}",
         u"a\n"},
        {"a colour component beyond 255", "{\\rtf1{\\colortbl;\\red300;}\\cf1 a}", u"a\n"},
        {"a font name too long for any face",
         "{\\rtf1{\\fonttbl{\\f0 " + std::string(300, 'x') + ";}}\\f0 a}", u"a\n"},
        {"a Unicode escape beyond Unicode", "{\\rtf1\\u9999999 ?a}", u"\uFFFDa\n"},
        {"too many tab stops",
         [] {
             // Builds 65 \tx stops at 100, 200, … 6500 twips, enough to be reported as damage.
             std::string rtf = "{\\rtf1";
             for (int i = 1; i <= 65; ++i) {
                 rtf += "\\tx" + std::to_string(i * 100);
             }
             return rtf + " a}";
         }(),
         u"a\n"},
    };
    // Every row must both report damage and leave readCompletely false, as well as produce its
    // text.
    for (const DamageCase& row : rows) {
        const Document document = Read(row.rtf);
        EXPECT_EQ(VisibleText(document), row.text) << row.name;
        EXPECT_FALSE(document.readCompletely) << row.name;
        EXPECT_FALSE(document.damage.empty()) << row.name;
    }
}

// Clamping: colour components 300 and -5 become 255 and 0, the font size becomes kMaxFontSize, and
// an indent of the lowest int becomes -kMaxLength. The \li between "a" and "b" still sets the
// indent of the one paragraph, and it leaves "a" and "b" in a single run.
TEST(RtfDamage, ValuesBeyondSenseAreCutToTheirRange) {
    const Document document = Read(
        "{\\rtf1{\\colortbl;\\red300\\green-5\\blue7;}\\fs99999999999999\\cf1 a\\li-2147483648 "
        "b\\par}");
    ASSERT_EQ(RtfFixtures::Paragraphs(document).size(), 1u);
    const Paragraph& paragraph = *RtfFixtures::Paragraphs(document)[0];
    const auto runs = RtfFixtures::Runs(paragraph);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->format.foreground, (Rgb{255, 0, 7}));
    EXPECT_EQ(runs[0]->format.fontSize, kMaxFontSize);
    EXPECT_EQ(paragraph.format.leftIndent, -kMaxLength);
}

// The groups are empty, so at both depths the expected text is the same as without them: "ab" then
// "c".
TEST(RtfDamage, DeepNestingIsReadWithoutRecursion) {
    // As deep as the reader follows, then far deeper: nothing of the document around is lost.
    for (const std::size_t depth : {std::size_t{500}, std::size_t{200000}}) {
        const std::string rtf =
            "{\\rtf1 a" + std::string(depth, '{') + std::string(depth, '}') + "b\\par c}";
        const Document document = Read(rtf);
        EXPECT_EQ(VisibleText(document), u"ab\nc\n") << depth;
    }
}

// A document larger than the reader's budget would take hundreds of megabytes to show; a builder
// with a small budget shows the same behaviour.
TEST(RtfDamage, ABuilderOutOfBudgetKeepsWhatCameBeforeAndStaysWellFormed) {
    // A 16 KiB budget; the loop below adds 1000 rows of three cells, meant to run out of it
    // partway through the table.
    DocumentBuilder builder(16 * 1024);
    const CharacterFormat format;
    const ParagraphFormat paragraphFormat;
    builder.AppendText(DocumentBuilder::Target::Text, u"first", format);
    builder.EndParagraph(paragraphFormat, false);
    for (int row = 0; row < 1000; ++row) {
        builder.AddCellBoundary(1000);
        for (int cell = 0; cell < 3; ++cell) {
            builder.AppendText(DocumentBuilder::Target::Text, u"cell", format);
            builder.EndCell(paragraphFormat);
        }
        builder.EndRow(paragraphFormat);
    }
    builder.AppendText(DocumentBuilder::Target::Text, u"last", format);
    // Only BudgetSpent is checked after the last text; whether "last" was kept is not tested.
    EXPECT_TRUE(builder.BudgetSpent());
    // Even after the budget is spent, Finish must return a paragraph followed by a table whose
    // rows are complete up to the last one.
    const std::vector<Block> blocks = builder.Finish(paragraphFormat, false);
    ASSERT_GE(blocks.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<Paragraph>(blocks[0]));
    EXPECT_EQ(std::get<TextRun>(std::get<Paragraph>(blocks[0]).items.at(0)).text, u"first");
    const Table& table = std::get<Table>(blocks[1]);
    // More than one row and fewer than 1000 show that the budget ran out inside the table, not
    // before it and not after it.
    ASSERT_GT(table.rows.size(), 1u);
    EXPECT_LT(table.rows.size(), 1000u);
    // Only the row the budget ran out in may have fewer cells.
    for (std::size_t i = 0; i + 1 < table.rows.size(); ++i) {
        EXPECT_EQ(table.rows[i].cells.size(), 3u) << i;
    }
    EXPECT_FALSE(table.rows.back().cells.empty());
}

}  // namespace
