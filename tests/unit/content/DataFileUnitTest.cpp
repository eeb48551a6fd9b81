/*
 * Drives DataFileUnit's readers over small content files written to a scratch directory.
 * ReadDataString, ReadDataInteger and ReadDataSections each take a path, so every case first
 * writes content.d through the fixture and then reads it back. ParseInteger is also checked on
 * bare strings. The cases fix trimming and unquoting, case-blind name matching, which duplicate
 * wins, the 2047-byte value cut, the 16,384-byte section list, and the defaults for files that are
 * absent or are not regular files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchDirectory.h"
#include "content/DataFileUnit.h"

namespace {

using namespace std::string_literals;

// One lookup case: the file's bytes, the section and key asked for, and the string ReadDataString
// must return.
struct LookupRow {
    const char* description;
    std::string content;
    std::string section;
    std::string key;
    std::string expected;
};

class DataFileUnitTest : public ::testing::Test {
  protected:
    // Every call writes the same name, overwriting the previous file, and returns its path.
    // EveryReadSeesTheCurrentFile relies on this reuse.
    std::string WriteContentFile(std::string_view bytes) {
        return scratch_.Write("content.d", bytes).string();
    }

    // SCOPED_TRACE tags each failure with its row's description, since one test runs many rows.
    void ExpectLookups(const std::vector<LookupRow>& rows) {
        for (const LookupRow& row : rows) {
            SCOPED_TRACE(row.description);
            EXPECT_EQ(
                DataFileUnit::ReadDataString(WriteContentFile(row.content), row.section, row.key),
                row.expected);
        }
    }

    std::vector<std::string> SectionsOf(std::string_view content) {
        std::vector<std::string> names;
        DataFileUnit::ReadDataSections(WriteContentFile(content), names);
        return names;
    }

    Testing::ScratchDirectory scratch_;
};

// Kept as a std::string so it can sit in LookupRow and be compared beside ordinary expected
// values.
const std::string kMissing(DataFileUnit::kMissingString);

// Blanks and tabs around the value are trimmed. At most one pair of marks is then removed, and
// only when both ends hold the same mark. Blanks inside the marks, '=' and ';' in the value, and
// any byte including NUL pass through. The s literals keep the embedded NUL in both strings.
TEST_F(DataFileUnitTest, ValuesAreTrimmedAndUnquotedOnce) {
    ExpectLookups({
        {"nothing after the equals sign", "[Main]\r\nKey=\r\n", "Main", "Key", ""},
        {"blanks around quoted words", "[Main]\r\nKey= \t\"two words\" \t\r\n", "Main", "Key",
         "two words"},
        {"single quotation marks", "[Main]\r\nKey='two words'", "Main", "Key", "two words"},
        {"opening mark only", "[Main]\r\nKey=\"open", "Main", "Key", "\"open"},
        {"closing mark only", "[Main]\r\nKey=close'", "Main", "Key", "close'"},
        {"different marks", "[Main]\r\nKey=\"mixed'", "Main", "Key", "\"mixed'"},
        {"a lone mark", "[Main]\r\nKey=\"", "Main", "Key", "\""},
        {"an empty pair", "[Main]\r\nKey=''", "Main", "Key", ""},
        {"only one pair goes", "[Main]\r\nKey=\"\"inner\"\"", "Main", "Key", "\"inner\""},
        {"blanks inside the marks stay", "[Main]\r\nKey=\" padded \"", "Main", "Key", " padded "},
        {"blanks inside the value stay", "[Main]\r\nKey=a \t b", "Main", "Key", "a \t b"},
        {"equals signs in the value", "[Main]\r\nRun=setup.exe /a=1", "Main", "Run",
         "setup.exe /a=1"},
        {"comment characters inside a line", "[Main]\r\nKey=a ;b #c", "Main", "Key", "a ;b #c"},
        {"bytes pass unchanged", "[Main]\r\nKey=\xC0\0\xFF|x\x7F"s, "Main", "Key",
         "\xC0\0\xFF|x\x7F"s},
    });
}

// Names match after trimming blanks and tabs and ignoring case, Windows-1251 letters included, but
// otherwise in full. "Main2" and "Mai" miss "Main", and "Key2" is passed over rather than taken
// for "Key".
TEST_F(DataFileUnitTest, NamesMatchIgnoringBlanksAndCase) {
    ExpectLookups({
        {"blanks around the key", "[Main]\r\n \tKey \t= v", "Main", "Key", "v"},
        {"blanks around and inside the brackets, text after them",
         "  [ \t@Main \t] trailing=text\r\nKey=v", "@Main", "Key", "v"},
        {"no closing bracket", "[Main\r\nKey=v", "Main", "Key", "v"},
        {"blanks inside names", "[Main Menu]\r\nMy Key=v", "Main Menu", "My Key", "v"},
        {"capitals wanted, small letters written", "[@Main]\r\ninfoA=v", "@MAIN", "infoa", "v"},
        {"Windows-1251 letters", "[\xCC\xE5\xED\xFE]\r\n\xA8\xEB\xEA\xE0=v", "\xEC\xC5\xCD\xDE",
         "\xB8\xCB\xCA\xC0", "v"},
        {"a longer section name", "[Main2]\r\nKey=v", "Main", "Key", kMissing},
        {"a shorter section name", "[Mai]\r\nKey=v", "Main", "Key", kMissing},
        {"a longer key name", "[Main]\r\nKey2=no\r\nKey=v", "Main", "Key", "v"},
        {"a shorter key name", "[Main]\r\nKe=no\r\nKey=v", "Main", "Key", "v"},
    });
}

// Only the first matching section is searched, and the first matching key in it wins; a later copy
// of the section is ignored. ';' after leading blanks starts a comment, but '#' does not. A
// byte-order mark keeps the first line from reading as a section, so that section's keys are
// missing.
TEST_F(DataFileUnitTest, LinesAreReadAsTheWindowsProfileReaderDoes) {
    ExpectLookups({
        {"first of two keys", "[Main]\r\nKey=first\r\nKEY=second", "Main", "Key", "first"},
        {"first of two sections", "[Main]\r\nKey=first\r\n[Other]\r\n[main]\r\nKey=second", "Main",
         "Key", "first"},
        {"key only in a later copy of the section", "[Main]\r\nOther=1\r\n[Main]\r\nKey=v", "Main",
         "Key", kMissing},
        {"key in the next section", "[Main]\r\n[Next]\r\nKey=v", "Main", "Key", kMissing},
        {"key before the first section", "Key=v\r\n[Main]\r\n", "Main", "Key", kMissing},
        {"missing section", "[Main]\r\nKey=v", "Other", "Key", kMissing},
        {"comment line", "[Main]\r\n  ;Key=v", "Main", ";Key", kMissing},
        {"hash starts no comment", "[Main]\r\n#Key=v", "Main", "#Key", "v"},
        {"line without an equals sign", "[Main]\r\nKey\r\nKey=v", "Main", "Key", "v"},
        {"blank lines", "\r\n[Main]\r\n\r\n \t\r\nKey=v\r\n\r\n", "Main", "Key", "v"},
        {"line feeds alone", "[Main]\nA=1\nKey=v\nB=2\n", "Main", "Key", "v"},
        {"carriage returns alone", "[Main]\rA=1\rKey=v\rB=2\r", "Main", "Key", "v"},
        {"mixed line ends", "[Main]\nA=1\r\nKey=v\rB=2", "Main", "Key", "v"},
        {"byte-order mark before the first section",
         "\xEF\xBB\xBF[Main]\r\nKey=v\r\n[Next]\r\nKey=w", "Main", "Key", kMissing},
        {"section line holding an equals sign", "[a=b]\r\nKey=v", "a=b", "Key", "v"},
    });
}

// The cut comes after trimming and unquoting, with no trim after it. So 3000 x's in marks lose the
// marks and keep 2047 x's, while "a", 3000 blanks and "b" keep "a" and 2046 blanks. With only an
// opening mark nothing is unquoted, so the mark is the first of the 2047 bytes.
TEST_F(DataFileUnitTest, ValuesAreCutAfter2047Bytes) {
    const std::string x2046(2046, 'x');
    const std::string x2047(2047, 'x');
    const std::string x3000(3000, 'x');
    const std::string blanks(3000, ' ');
    ExpectLookups({
        {"long value", "[Main]\r\nKey=" + x3000, "Main", "Key", x2047},
        {"exactly 2047 bytes, then blanks", "[Main]\r\nKey=" + x2047 + blanks + "\r\n", "Main",
         "Key", x2047},
        {"2047 bytes in quotation marks", "[Main]\r\nKey=\"" + x2047 + "\"", "Main", "Key", x2047},
        {"long quoted value ending in blanks", "[Main]\r\nKey=\"" + x3000 + "\"" + blanks, "Main",
         "Key", x2047},
        {"long value with an opening mark only", "[Main]\r\nKey=\"" + x3000, "Main", "Key",
         "\"" + x2046},
        {"blanks across the cut", "[Main]\r\nKey=a" + blanks + "b", "Main", "Key",
         std::string("a").append(2046, ' ')},
    });
}

// Decimal text may have one sign, leading spaces (not tabs) and any number of leading zeros, and
// must fit int32. Hex needs a 0x, 0X, $, x or X prefix with no sign and reads up to 32 bits as
// their int32 pattern. So $FFFFFFFF gives -1, $80000000 gives the minimum, and $100000000 (2^32)
// fails. Any trailing byte fails the whole text.
TEST(ParseIntegerTest, FollowsTheIntegerRule) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> rows = {
        {"0", 0},
        {"7", 7},
        {"+7", 7},
        {"007", 7},
        {"010", 10},
        {"-0", 0},
        {"-15", -15},
        {"  42", 42},
        {"2147483647", kMax},
        {"0000000000002147483647", kMax},
        {"2147483648", std::nullopt},
        {"-2147483648", kMin},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$1f", 31},
        {"x1F", 31},
        {"X1F", 31},
        {"  $1F", 31},
        {"$FFFFFFFF", -1},
        {"$80000000", kMin},
        {"$7fffffff", kMax},
        {"$000000001F", 31},
        {"0x00000000FFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\t42", std::nullopt},
        {"42 ", std::nullopt},
        {"1 2", std::nullopt},
        {"12abc", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"x", std::nullopt},
        {"-$10", std::nullopt},
        {"+0x10", std::nullopt},
        {"$-1", std::nullopt},
        {"$ 1", std::nullopt},
        {"$1G", std::nullopt},
        {"0x0x1", std::nullopt},
        {"00x1", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(DataFileUnit::ParseInteger(text), expected) << '"' << text << '"';
    }
}

// The integer is parsed from the unquoted value. A leading blank inside the marks still parses,
// but a trailing one fails and gives kMissingInteger, as an empty value or absent key does.
TEST_F(DataFileUnitTest, ReadsIntegersFromTheTrimmedValue) {
    const std::vector<std::pair<std::string, std::int32_t>> rows = {
        {"[Main]\r\nKey=  $1F  ", 31},
        {"[Main]\r\nKey=\" 7\"", 7},
        {"[Main]\r\nKey=\"7 \"", DataFileUnit::kMissingInteger},
        {"[Main]\r\nKey=", DataFileUnit::kMissingInteger},
        {"[Main]\r\nOther=1", DataFileUnit::kMissingInteger},
    };
    for (const auto& [content, expected] : rows) {
        EXPECT_EQ(DataFileUnit::ReadDataInteger(WriteContentFile(content), "Main", "Key"), expected)
            << content;
    }
}

// Names keep their case and duplicates all appear. Empty and blank-only names are left out, text
// after ']' is ignored, and a missing ']' still makes a section.
TEST_F(DataFileUnitTest, ListsSectionNamesAsWritten) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
        {"[Zeta]\r\nA=1\r\n[@Main]\r\n[alpha]", {"Zeta", "@Main", "alpha"}},
        {"[A]\r\n[B]\r\n[a]\r\n[A]", {"A", "B", "a", "A"}},
        {"[]\r\n[ \t ]\r\n[A]", {"A"}},
        {" [ Spaced Name ] tail\r\n[Open\r\n[Closed]", {"Spaced Name", "Open", "Closed"}},
        {"Key=[x]\r\n;[Comment]\r\n[A]", {"A"}},
        {"[A]\r[B]\n[C]", {"A", "B", "C"}},
        {"\xEF\xBB\xBF[First]\r\n[Second]", {"Second"}},
        {"Key=v\r\n", {}},
        {"", {}},
    };
    for (const auto& [content, expected] : rows) {
        EXPECT_EQ(SectionsOf(content), expected) << content;
    }
}

// Worked: 16,000 bytes plus one leave 16,384 − 16,001 − 1 = 382, so the 400-byte name keeps 381
// bytes and its own byte. After 16,381 plus one, one byte is left, which holds no name byte, so
// "B" is dropped rather than listed empty.
TEST_F(DataFileUnitTest, SectionListStopsAt16384Bytes) {
    // The list holds 16,384 bytes: each name with one byte after it, and one closing byte.
    const std::string filling(16382, 'a');
    struct Row {
        const char* description;
        std::vector<std::string> sections;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"a name that fills the list exactly", {filling, "B"}, {filling}},
        {"a name one byte too long", {filling + "a", "B"}, {filling}},
        {"the second name crosses the limit",
         {std::string(16000, 'a'), std::string(400, 'b'), "C"},
         {std::string(16000, 'a'), std::string(381, 'b')}},
        {"the next name would be cut to nothing",
         {std::string(16381, 'a'), "B"},
         {std::string(16381, 'a')}},
        {"empty names take no room", {"", filling}, {filling}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        std::string content;
        for (const std::string& name : row.sections) {
            content += "[" + name + "]\r\nKey=v\r\n";
        }
        EXPECT_EQ(SectionsOf(content), row.expected);
    }
}

TEST_F(DataFileUnitTest, MissingFileYieldsTheDefaults) {
    // A missing file and a path naming a folder both give the defaults. names starts non-empty to
    // show that ReadDataSections clears the vector rather than appending to it.
    for (const std::string& fileName :
         {(scratch_.Path() / "missing.d").string(), scratch_.Path().string()}) {
        SCOPED_TRACE(fileName);
        std::vector<std::string> names = {"stale"};
        DataFileUnit::ReadDataSections(fileName, names);
        EXPECT_TRUE(names.empty());
        EXPECT_EQ(DataFileUnit::ReadDataString(fileName, "Main", "Key"), kMissing);
        EXPECT_EQ(DataFileUnit::ReadDataInteger(fileName, "Main", "Key"),
                  DataFileUnit::kMissingInteger);
    }
}

TEST_F(DataFileUnitTest, EveryReadSeesTheCurrentFile) {
    const std::string fileName = WriteContentFile("[Main]\r\nKey=old\r\n");
    EXPECT_EQ(DataFileUnit::ReadDataString(fileName, "Main", "Key"), "old");
    // Same name, new bytes: the second read must not return "old", so no read reuses content kept
    // from an earlier one.
    WriteContentFile("[Main]\r\nKey=new\r\n");
    EXPECT_EQ(DataFileUnit::ReadDataString(fileName, "Main", "Key"), "new");
}

TEST_F(DataFileUnitTest, ReadsPastTheFirstBlock) {
    // Three times the reader's block: the key line and the last section lie in later blocks.
    const std::string padding = "[Padding]\r\n" + std::string(200'000, ';') + "\r\n";
    // The padding is one comment line of 200,000 semicolons, so that line and everything after it
    // crosses block boundaries.
    const std::string fileName = WriteContentFile(padding + "[Main]\r\nKey=v\r\n[Last]");
    EXPECT_EQ(DataFileUnit::ReadDataString(fileName, "Main", "Key"), "v");
    std::vector<std::string> names;
    DataFileUnit::ReadDataSections(fileName, names);
    EXPECT_EQ(names, (std::vector<std::string>{"Padding", "Main", "Last"}));
}

TEST_F(DataFileUnitTest, OpensFilesThroughThePathResolver) {
    scratch_.Write("Data/Menus.D", "[Main]\r\nKey=v");
    // The file is stored as Data/Menus.D but asked for with backslashes and other case. The
    // expected "v" means the reader turns '\' into '/' and matches each path part ignoring case.
    const std::string fileName = scratch_.Path().string() + "\\DATA\\menus.d";
    EXPECT_EQ(DataFileUnit::ReadDataString(fileName, "Main", "Key"), "v");
}

// A content file may name a device, a FIFO or a folder; reading one would never end or would wait
// for a writer. Each reads at once as a missing file.
TEST_F(DataFileUnitTest, WhatIsNotARegularFileReadsAsMissing) {
    const std::filesystem::path fifo = scratch_.Path() / "fifo.d";
    // ASSERT ends the test if the FIFO cannot be made; otherwise the FIFO row would only test a
    // missing file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(scratch_.Path() / "folder.d");
    // A symbolic link to a device must also read as missing, so the check has to look past the
    // link itself.
    std::filesystem::create_symlink("/dev/zero", scratch_.Path() / "zero.d");
    const std::string root = scratch_.Path().string();
    // \DEV\ZERO names /dev/zero once backslashes become slashes and case is matched, and Folder.D
    // reaches folder.d only through case-blind matching.
    for (const std::string& fileName :
         {"\\DEV\\ZERO"s, root + "\\ZERO.D", root + "\\fifo.d", root + "\\Folder.D"}) {
        SCOPED_TRACE(fileName);
        EXPECT_EQ(DataFileUnit::ReadDataString(fileName, "Main", "Key"), kMissing);
        EXPECT_EQ(DataFileUnit::ReadDataInteger(fileName, "Main", "Key"),
                  DataFileUnit::kMissingInteger);
        std::vector<std::string> names = {"stale"};
        DataFileUnit::ReadDataSections(fileName, names);
        EXPECT_TRUE(names.empty());
    }
}

}  // namespace
