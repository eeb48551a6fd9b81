#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DataFile.h"
#include "richtext/RtfFixtures.h"
#include "richtext/RtfReader.h"

// Real-world files from other projects' test suites (tests/data/rtf/SOURCES.md). The texts below
// were decoded by hand from the files' bytes: "\'hh" escapes through the published table of the
// code page their font names, "\uN" as the character N.
namespace {

namespace fs = std::filesystem;
using namespace RichText;

enum class Outcome {
    ReadCompletely,
    // Damaged: read, but only in part.
    ReadPartly,
    // Not RTF at all.
    Refused,
};

struct CorpusRow {
    const char* file;
    Outcome outcome;
    // Texts the document shows, each within one paragraph unless it holds "\n".
    std::vector<std::u16string> texts;
};

constexpr auto kComplete = Outcome::ReadCompletely;
constexpr auto kPartly = Outcome::ReadPartly;
constexpr auto kRefused = Outcome::Refused;

const std::vector<CorpusRow> kFiles = {
    // Thai fonts, but the text is ASCII and \bullet.
    {"rtfparserkit/test874Encoding.rtf",
     kComplete,
     {u"1. Test Heading\n", u"\u2022 Some test text"}},
    {"rtfparserkit/testGitHubIssue6.rtf",
     kComplete,
     {u"\tINNEN. K\u00DCCHE - TAG\n", u"Line-Separator:\vDer geht hier"}},
    {"rtfparserkit/testHex.rtf", kComplete, {u"ABC\n"}},
    {"rtfparserkit/testKoreanEncoding.rtf", kComplete, {u"MS Project Addin ProjectPlus\n"}},
    // Shift-JIS 82 A8, 8C B3, 8B 43, 82 C5, 82 B7, 82 A9, 81 48.
    {"rtfparserkit/testMultiByteHex.rtf",
     kComplete,
     {u"\u304A\u5143\u6C17\u3067\u3059\u304B\uFF1F\n"}},
    // \u-2304 is 65536 - 2304 = 0xF700.
    {"rtfparserkit/testNegativeUnicode.rtf", kComplete, {u"F700\uF700\uF701\uF702"}},
    {"rtfparserkit/testSpecialChars.rtf",
     kComplete,
     {u"Tab A\tB\n", u"This is a line break.\vHere is the new line.\n", u"Emdash: \u2014\n",
      u"Ldblquote: \u201C\n"}},
    {"rtfparserkit/testTurkishEncoding.rtf", kComplete, {u"Turkish Encoding.\n"}},
    // Windows-1252 DF, EB, E9; Windows-1250 C8, E1; GB2312 D6 D0, B9 FA.
    {"rtfparserkit/testUnicode.rtf",
     kComplete,
     {u"\u0531\u0580\u0561\u0574\n", u"Johann Strau\u00DF\n", u"Belgi\u00EB\tRen\u00E9 Magritte\n",
      u"\u4E2D\u56FD\n", u"\u010Cesk\u00E1 republika\n"}},
    {"rtfparserkit/testUpr.rtf", kComplete, {u"End User License Agreement\n"}},
    // Windows-1251 through \ansicpg, in a table with nested tables.
    {"rtfpipe/Issue34.rtf",
     kComplete,
     {u"\u0423 \u0425 \u0412 \u0410 \u041B \u0410",
      u"\u0411.\u0406. \u0413\u0443\u043B\u044C\u043A\u043E"}},
    {"rtfpipe/Issue42.rtf", kComplete, {u"Overview of Policy/Claims\n"}},
    {"rtfpipe/Issue46.rtf", kComplete, {u"It is an example test rtf-file", u"1st column\n"}},
    {"rtfpipe/Issue53.rtf", kComplete, {u"\uF0B7\tA\n", u"\uF0B7\tC\n", u"1)\tD\n"}},
    {"rtfpipe/List.rtf", kComplete, {u"Paragraph 2\n", u"2.\tList 2\n"}},
    {"rtfpipe/ListWord.rtf", kComplete, {u"Paragraph 2\n", u"2.\tList 2\n"}},
    // Shift-JIS in a font of \fcharset128 in a Western document.
    {"rtfpipe/RtfParserTest_4.rtf",
     kComplete,
     {u"\u30D0\u30FC\u30B8\u30E7\u30F3\u30A2\u30C3\u30D7\u6CE8\u6587\u66F8\uFF08\u9280\u884C\u632F"
      u"\u8FBC\uFF09\n"}},
    // GB2312 D0 C2, B9 A6, C4 DC.
    {"rtfpipe/RtfParserTest_8.rtf",
     kComplete,
     {u"FlashFXP v3.1.5 build 1054 Beta\n", u"\u65B0\u529F\u80FD\n"}},
    {"rtfpipe/RtfParserTest_fail_0.rtf", kRefused, {}},
    // A "-" after the last brace.
    {"rtfpipe/RtfParserTest_fail_1.rtf", kPartly, {u"Hello world in {RTF}\u2026\n"}},
    // One brace too many.
    {"rtfpipe/RtfParserTest_fail_2.rtf", kPartly, {u"Hello world in {RTF}\u2026\n"}},
    // The end is missing.
    {"rtfpipe/RtfParserTest_fail_3.rtf", kPartly, {u"Hello world in {RTF}\u2026\n"}},
    {"rtfpipe/RtfParserTest_fail_4.rtf", kRefused, {}},
    {"rtfpipe/RtfParserTest_fail_5.rtf", kRefused, {}},
    {"rtfpipe/RtfParserTest_fail_6.rtf", kRefused, {}},
    {"rtfpipe/Test01.rtf",
     kComplete,
     {u"Hellou RTF World\n", u"different ways: [A] == [A] == [A] == [A]\n",
      u"Unicode: [\u0393] - ANSI-fallback: [G]\n", u"something to ignore: visible.\n"}},
    {"rtfpipe/merged_cells.rtf", kComplete, {u"Vertical merged cells.\n"}},
    {"rtfpipe/minimal.rtf", kComplete, {u"foobar\n"}},
    {"rtfpipe/phprtflite_images.rtf", kComplete, {u"Images with PHPRtfLite.\n"}},
    {"rtfpipe/phprtflite_tables.rtf", kComplete, {u"Cell 1:1\nCell 1:2\n"}},
    {"rtfpipe/phprtflite_utf8.rtf",
     kComplete,
     {u"Lietuvi\u0161kos raid\u0117s",
      u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439 \u0442\u0435\u0445\u0442.",
      u"le code \u00E0 c\u00F4t\u00E9 de"}},
    {"rtfpipe/rtf2xml_color.rtf", kComplete, {u"Normal:maroon:normal\n"}},
    {"rtfpipe/rtf2xml_escaped_text.rtf",
     kComplete,
     {u":{this text is between brackets}:\n", u":\\text has a backslash before it:\n",
      u":\\\\text has two backslashes", u"bogus tab character\u2014a backslash"}},
    {"striprtf-py/Example_text.rtf", kComplete, {u"A graphic\n\uFFFC\n", u"Another text size\n"}},
    {"striprtf-py/TX_RTF32_18.0.541.501.rtf", kComplete, {u">=\t\t\u2265\t8805\n"}},
    // The file ends early: its body's group closes before the rest of the data. Windows-1250 EA.
    {"striprtf-py/ansicpg1250.rtf", kPartly, {u"Prosz\u0119 o zapoznanie si\u0119"}},
    // Windows-1251 C2 B3 ED ED E8 F6 FC EA EE BF, EE E1 EB E0 F1 F2 B3.
    {"striprtf-py/bytes.rtf",
     kComplete,
     {u"\u0412\u0456\u043D\u043D\u0438\u0446\u044C\u043A\u043E\u0457 "
      u"\u043E\u0431\u043B\u0430\u0441\u0442\u0456"}},
    {"striprtf-py/calcium_score.rtf", kComplete, {u"Calcium-Score\n"}},
    // Windows-1252 B4.
    {"striprtf-py/french.rtf", kComplete, {u"a a a 10\u00B4000 d?\n"}},
    {"striprtf-py/hello.rtf", kComplete, {u"Hello\n"}},
    {"striprtf-py/hyperlink.rtf", kComplete, {u"google.com\n"}},
    {"striprtf-py/issue_20.rtf", kComplete, {u"Test\n"}},
    // Windows-1251 D2 E0 E1 EB E8 F6 FF.
    {"striprtf-py/issue_29_good.rtf", kComplete, {u"\u0422\u0430\u0431\u043B\u0438\u0446\u044F "}},
    {"striprtf-py/line_break_textedit_mac.rtf", kComplete, {u"A\nB\nC\n"}},
    {"striprtf-py/minimal_table.rtf", kComplete, {u"cell 1\ncell 2\ncell 3\n"}},
    {"striprtf-py/nbsp.rtf", kComplete, {u"bold text with non\u00A0breaking\u00A0spaces.\n"}},
    {"striprtf-py/simple_table.rtf", kComplete, {u"foo\nbar\n"}},
    {"striprtf-py/specialchars.rtf",
     kComplete,
     {u"Optional hyphen\u00ADfoo. Non breaking hyphen\u2011foo.\n"}},
    {"striprtf-py/unicode.rtf", kComplete, {u"\u67D4\u9053\n"}},
    {"striprtf-r/abiword.rtf", kComplete, {u"THIS IS A FILE CREATED BY ABIWORD.\n"}},
    // Shift-JIS 89 4A, 83 6A, 83 82, 83 7D, 83 50, 83 59, split by a line end.
    {"striprtf-r/amenimo.rtf", kComplete, {u"\u96E8\u30CB\u30E2\u30DE\u30B1\u30BA\v"}},
    // One brace too many at the end.
    {"striprtf-r/brace_mismatch_1.rtf", kPartly, {u"This file contains mismatched braces.\n"}},
    // One brace too many in the middle: the text after it still counts.
    {"striprtf-r/brace_mismatch_2.rtf",
     kPartly,
     {u"This file contains an extra brace in the middle.\n", u"Test line.\n"}},
    {"striprtf-r/libre.rtf", kComplete, {u"\u592A\u5B57\u3067\u3059\u3002\n"}},
    {"striprtf-r/mac.rtf",
     kComplete,
     {u"\u3053\u306E\u30D5\u30A1\u30A4\u30EB\u306F\u3001Office for Mac"}},
    {"striprtf-r/msword.rtf", kComplete, {u"This is a test file.\n"}},
    {"striprtf-r/special-chars.rtf", kComplete, {u"Documents with special characters."}},
    {"striprtf-r/table-cell-outside.rtf", kComplete, {u"AAA \nBBB \nCCC \n"}},
    {"striprtf-r/table-gdoc.rtf", kComplete, {u"A\nB\nC\n"}},
    // The first cell ends with an empty paragraph.
    {"striprtf-r/table-libre-empty.rtf", kComplete, {u"A\n\nB\nC\n"}},
    {"striprtf-r/table-libre.rtf", kComplete, {u"A\nB\nC\n"}},
    {"striprtf-r/table-word-empty.rtf", kComplete, {u"A\nB\nC\n"}},
    {"striprtf-r/table-word.rtf", kComplete, {u"A\nB\nC\nD\nE\nF\n"}},
};

TEST(RtfCorpus, FilesReadAsExpected) {
    for (const CorpusRow& row : kFiles) {
        const std::optional<Document> result = ReadRtf(Testing::ReadDataFile("rtf", row.file));
        if (row.outcome == kRefused) {
            EXPECT_FALSE(result.has_value()) << row.file;
            continue;
        }
        ASSERT_TRUE(result.has_value()) << row.file;
        const Document& document = *result;
        EXPECT_EQ(document.readCompletely, row.outcome == kComplete)
            << row.file << ": " << document.damage;
        const std::u16string text = RtfFixtures::VisibleText(document);
        for (const std::u16string& expected : row.texts) {
            EXPECT_NE(text.find(expected), std::u16string::npos)
                << row.file << ": text " << ::testing::PrintToString(expected);
        }
    }
}

std::vector<std::uint8_t> Prefix(const std::vector<std::uint8_t>& data, std::size_t count) {
    return {data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(count, data.size()))};
}

TEST(RtfCorpus, PicturesKeepTheirBytes) {
    const std::vector<std::uint8_t> pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::vector<std::uint8_t> jpegStart = {0xFF, 0xD8, 0xFF};
    struct Row {
        const char* file;
        std::size_t png;
        std::size_t jpeg;
    };
    // The pictures in the files' text, not counting those in page headers, and for each picture
    // with a "\nonshppict" copy for older readers only the other one.
    const Row rows[] = {
        {"rtfpipe/phprtflite_images.rtf", 2, 9},
        {"striprtf-py/Example_text.rtf", 2, 0},
        {"striprtf-r/amenimo.rtf", 1, 0},
    };
    for (const Row& row : rows) {
        const std::optional<Document> result = ReadRtf(Testing::ReadDataFile("rtf", row.file));
        ASSERT_TRUE(result.has_value()) << row.file;
        std::size_t png = 0;
        std::size_t jpeg = 0;
        for (const Picture* picture : RtfFixtures::Pictures(*result)) {
            if (picture->kind == PictureKind::Png) {
                EXPECT_EQ(Prefix(picture->data, 8), pngSignature) << row.file;
                ++png;
            } else if (picture->kind == PictureKind::Jpeg) {
                EXPECT_EQ(Prefix(picture->data, 3), jpegStart) << row.file;
                ++jpeg;
            } else {
                ADD_FAILURE() << row.file << ": a picture of another kind";
            }
        }
        EXPECT_EQ(png, row.png) << row.file;
        EXPECT_EQ(jpeg, row.jpeg) << row.file;
    }
}

TEST(RtfCorpus, TablesKeepTheirRowsAndCells) {
    struct Row {
        const char* file;
        // Each row's right cell boundaries, as the file's \cellx words give them.
        std::vector<std::vector<int>> boundaries;
    };
    const Row rows[] = {
        {"striprtf-py/minimal_table.rtf", {{1000, 2000, 3000}}},
        // "\trowd \row" first: a row without cells.
        {"striprtf-r/table-cell-outside.rtf", {{1000, 2000, 3000}}},
        {"rtfpipe/phprtflite_tables.rtf",
         {{1701, 3402, 5103, 6804},
          {1701, 3402, 5103, 6804},
          {1701, 3402, 5103, 6804},
          {1701, 3402, 5103, 6804},
          {1701, 3402, 5103, 6804}}},
    };
    for (const Row& row : rows) {
        const std::optional<Document> result = ReadRtf(Testing::ReadDataFile("rtf", row.file));
        ASSERT_TRUE(result.has_value()) << row.file;
        const Table* table = nullptr;
        for (const Block& block : result->blocks) {
            if (const auto* found = std::get_if<Table>(&block); found && !table) {
                table = found;
            }
        }
        ASSERT_NE(table, nullptr) << row.file;
        std::vector<std::vector<int>> boundaries;
        for (const TableRow& tableRow : table->rows) {
            boundaries.emplace_back();
            for (const TableCell& cell : tableRow.cells) {
                boundaries.back().push_back(cell.rightBoundary);
            }
        }
        EXPECT_EQ(boundaries, row.boundaries) << row.file;
    }
}

// A file added to the folder without a row here would be tested by nothing.
TEST(RtfCorpus, EveryFileOfTheFolderHasARow) {
    std::set<std::string> listed;
    for (const CorpusRow& row : kFiles) {
        listed.insert(row.file);
    }
    std::set<std::string> present;
    const fs::path folder = Testing::DataFolder("rtf");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "SOURCES.md") {
            present.insert(entry.path().lexically_relative(folder).generic_string());
        }
    }
    EXPECT_EQ(present, listed);
}

}  // namespace
