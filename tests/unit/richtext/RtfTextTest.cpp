#include <gtest/gtest.h>

#include <string>

#include "richtext/RtfFixtures.h"

// How bytes and escapes become characters. The expected characters are those of the code pages'
// published tables and of the format's rules for \u and its fallback.
namespace {

using RtfFixtures::Read;
using RtfFixtures::VisibleText;

struct TextRow {
    const char* name;
    const char* rtf;
    std::u16string text;
};

// readCompletely is checked for every row. A case that decodes correctly but leaves the reader
// stopping early still fails.
void ExpectTexts(const std::vector<TextRow>& rows) {
    for (const TextRow& row : rows) {
        const RichText::Document document = Read(row.rtf);
        EXPECT_EQ(VisibleText(document), row.text) << row.name;
        EXPECT_TRUE(document.readCompletely) << row.name;
    }
}

TEST(RtfText, BytesDecodeInTheCodePageOfTheirFontOrDocument) {
    // Windows-1251 applies when no code page is named, with \ansi alone, and with \ansicpg0. Any
    // other \ansicpg is used as given, and an unknown one keeps ASCII while turning other bytes
    // into U+FFFD. A font's \cpg beats its \fcharset. \fcharset0 means Windows-1252 even in a
    // Cyrillic document. \fcharset1, an unknown \fcharset, or a font missing from the table defers
    // to the document. A symbol font puts each byte at U+F000 plus its value, so "a" gives U+F061.
    ExpectTexts({
        // The articles were written on systems whose ANSI code page is the disc's.
        {"no code page named: the disc's, Windows-1251", R"({\rtf1 \'e9\'80})", u"\u0439\u0402\n"},
        {"\\ansi alone: the disc's code page", R"({\rtf1\ansi \'e9})", u"\u0439\n"},
        {"\\ansi in a font without \\fcharset, escaped and raw",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\'cf\\'f0\\'e8\xe2\xe5\xf2}",
         u"\u041F\u0440\u0438\u0432\u0435\u0442\n"},
        {"\\ansi in a font of the default character set",
         R"({\rtf1\ansi{\fonttbl{\f0\fcharset1 Arial;}}\f0\'c0})", u"\u0410\n"},
        {"\\ansicpg1252 keeps its meaning", R"({\rtf1\ansi\ansicpg1252 \'e9\'80})",
         u"\u00E9\u20AC\n"},
        {"\\fcharset0 keeps its meaning", R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}}\f0\'e9})",
         u"\u00E9\n"},
        {"\\mac: Mac Roman", R"({\rtf1\mac \'8e})", u"\u00E9\n"},
        {"\\pc: code page 437", R"({\rtf1\pc \'9b})", u"\u00A2\n"},
        {"\\pca: code page 850", R"({\rtf1\pca \'9b})", u"\u00F8\n"},
        {"\\ansicpg overrides \\ansi", R"({\rtf1\ansi\ansicpg1251 \'c0\'e1})", u"\u0410\u0431\n"},
        {"\\ansicpg0 is the writing system's code page, the disc's",
         R"({\rtf1\ansi\ansicpg0 \'e9})", u"\u0439\n"},
        {"a code page nobody knows keeps ASCII", R"({\rtf1\ansicpg12345 a\'e9})", u"a\uFFFD\n"},
        {"\\fcharset204 in a Western document",
         R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fcharset204 Arial;}}\'c0})", u"\u0410\n"},
        {"\\fcharset0 in a Cyrillic document is Western",
         R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}}\f0\'c0})", u"\u00C0\n"},
        {"\\fcharset1 defers to the document",
         R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset1 Arial;}}\f0\'c0})", u"\u0410\n"},
        {"a font without \\fcharset defers to the document",
         R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Arial;}}\f0\'c0})", u"\u0410\n"},
        {"an unknown \\fcharset defers to the document",
         R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset256 Arial;}}\f0\'c0})", u"\u0410\n"},
        {"\\cpg overrides \\fcharset",
         R"({\rtf1\ansi{\fonttbl{\f0\fcharset0\cpg1251 Arial;}}\f0\'c0})", u"\u0410\n"},
        {"a font that is not in the table uses the document's code page",
         R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}}\f7\'c0})", u"\u0410\n"},
        {"the code page changes with the font",
         R"({\rtf1{\fonttbl{\f0\fcharset238 A;}{\f1\fcharset161 B;}}\f0\'b9\f1\'e1})",
         u"\u0105\u03B1\n"},
        {"plain text bytes decode too", "{\\rtf1\\ansicpg1251 \xcf\xf0\xe8}",
         u"\u041F\u0440\u0438\n"},
        {"Greek", R"({\rtf1{\fonttbl{\f0\fcharset161 A;}}\'e1})", u"\u03B1\n"},
        {"Turkish", R"({\rtf1{\fonttbl{\f0\fcharset162 A;}}\'f0})", u"\u011F\n"},
        {"Thai", R"({\rtf1{\fonttbl{\f0\fcharset222 A;}}\'a1})", u"\u0E01\n"},
        {"symbol fonts map to the private-use area",
         R"({\rtf1\ansicpg1251{\fonttbl{\f0\fcharset2 Symbol;}}\f0 a\'b7})", u"\uF061\uF0B7\n"},
        // The first byte past ASCII, alone and beside the last ASCII one, is the code page's.
        {"a lone 0x80 in Windows-1252", R"({\rtf1\ansi\ansicpg1252 \'80})", u"\u20AC\n"},
        {"a lone 0x80 in Windows-1251", R"({\rtf1\ansicpg1251 \'80})", u"\u0402\n"},
        {"0x7F and 0x80 together", R"({\rtf1\ansicpg1251 \'7f\'80})", u"\u007F\u0402\n"},
    });
}

// A byte that a single-byte code page leaves undefined comes out as the C1 control of the same
// value, not as U+FFFD. For example, 0x81 gives U+0081.
TEST(RtfText, BytesUndefinedInASingleByteCodePageAreC1Controls) {
    ExpectTexts({
        {"Windows-1252", R"({\rtf1\ansi\ansicpg1252 \'81\'8d\'8f\'90\'9d})",
         u"\u0081\u008D\u008F\u0090\u009D\n"},
        {"Windows-1251", R"({\rtf1\ansicpg1251 \'98})", u"\u0098\n"},
        {"Greek", R"({\rtf1\ansicpg1253 \'81})", u"\u0081\n"},
    });
}

// A lead byte takes the next byte as its trail, whether that byte arrives as a hex escape, an
// escaped backslash or a plain character. A lead byte followed by \par, or by a byte that cannot
// be a trail such as 0x20, yields U+FFFD. The following byte is then read on its own, so the space
// in "\'82\'20b" survives.
TEST(RtfText, DoubleByteCodePagesTakeLeadAndTrailBytes) {
    ExpectTexts({
        {"Japanese", R"({\rtf1\ansicpg932 \'82\'a0\'8c\'b3})", u"\u3042\u5143\n"},
        {"Japanese by font", R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 A;}}\f0\'82\'a0})",
         u"\u3042\n"},
        {"simplified Chinese", R"({\rtf1{\fonttbl{\f0\fcharset134 A;}}\f0\'d6\'d0\'b9\'fa})",
         u"\u4E2D\u56FD\n"},
        {"Korean", R"({\rtf1{\fonttbl{\f0\fcharset129 A;}}\f0\'b0\'a1})", u"\uAC00\n"},
        {"traditional Chinese", R"({\rtf1{\fonttbl{\f0\fcharset136 A;}}\f0\'a4\'a4})", u"\u4E2D\n"},
        {"ASCII between characters", R"({\rtf1\ansicpg932 a\'82\'a0b})", u"a\u3042b\n"},
        // 0x5C is a trail byte here, and a writer must escape it as a backslash.
        {"a trail byte written as an escaped backslash", R"({\rtf1\ansicpg932 \'95\\})",
         u"\u8868\n"},
        {"a trail byte written as a plain character", R"({\rtf1\ansicpg932 \'83A})", u"\u30A2\n"},
        {"a lead byte without its trail", R"({\rtf1\ansicpg932 \'82\par b})", u"\uFFFD\nb\n"},
        {"a lead byte whose trail cannot follow it", R"({\rtf1\ansicpg932 \'82\'20b})",
         u"\uFFFD b\n"},
    });
}

TEST(RtfText, UnicodeEscapesSkipTheirFallback) {
    ExpectTexts({
        {"one fallback byte by default", R"({\rtf1 \u1040?b})", u"\u0410b\n"},
        {"the fallback may be a hex escape", R"({\rtf1 \u1040\'c0b})", u"\u0410b\n"},
        {"\\uc0 has no fallback", R"({\rtf1\uc0\u1040 b})", u"\u0410b\n"},
        {"\\uc2 skips two hex escapes", R"({\rtf1\uc2\u1040\'82\'a0b})", u"\u0410b\n"},
        {"a control word counts as one", R"({\rtf1\uc2\u1040 ?\lquote b})", u"\u0410b\n"},
        {"fallback in plain text", R"({\rtf1\uc3\u1040 abcd})", u"\u0410d\n"},
        {"the end of a group ends the fallback", R"({\rtf1{\uc3\u1040 a}b})", u"\u0410b\n"},
        {"\\uc is restored with its group", R"({\rtf1{\uc0 x}\u1040?b})", u"x\u0410b\n"},
        {"a group closing right after the escape ends the fallback", R"({\rtf1{\uc2\u1234}ab})",
         u"\u04D2ab\n"},
        {"the end of an inner group ends the outer \\uc's fallback", R"({\rtf1\uc2{\u1234}ab})",
         u"\u04D2ab\n"},
        {"negative numbers wrap around", R"({\rtf1 \u-3913?\u-32768?})", u"\uF0B7\u8000\n"},
        {"numbers above 32767 as they are", R"({\rtf1 \u65330?})", u"\uFF32\n"},
        {"a surrogate pair in two escapes", R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600\n"},
        {"a surrogate without its partner", R"({\rtf1 \u-10179?x})", u"\uFFFDx\n"},
        {"a character beyond 16 bits", R"({\rtf1 \u128512?})", u"\U0001F600\n"},
    });
}

// The space ending a control word belongs to it, so \b followed by two spaces leaves one space. A
// digit run also ends a control word, so "x" after \fs20 is text. Raw CR and LF are dropped. An
// unknown control word is dropped while its group's text stays. A \' without two hex digits is
// dropped, and the letters after it are kept as text.
TEST(RtfText, NamedCharactersAndEscapes) {
    ExpectTexts({
        {"quotes and dashes", R"({\rtf1 \lquote\rquote\ldblquote\rdblquote\emdash\endash})",
         u"\u2018\u2019\u201C\u201D\u2014\u2013\n"},
        {"bullet and spaces", R"({\rtf1 \bullet\emspace\enspace\~})",
         u"\u2022\u2003\u2002\u00A0\n"},
        {"hyphens", R"({\rtf1 a\-b\_c})", u"a\u00ADb\u2011c\n"},
        {"escaped special characters", R"({\rtf1 a\\b\{c\}})", u"a\\b{c}\n"},
        {"the space after a control word belongs to it", R"({\rtf1\b  two})", u" two\n"},
        {"a number ends a control word without a space", R"({\rtf1\fs20x})", u"x\n"},
        {"line ends in the file are not text", "{\\rtf1 a\r\nb\rc\nd}", u"abcd\n"},
        {"an unknown control word is ignored, its group's text is not",
         R"({\rtf1 a{\madeupword b}c})", u"abc\n"},
        {"\\' without two digits", R"({\rtf1 a\'zzb})", u"azzb\n"},
    });
}

// A font table entry to read, with the font name and character set that the run written in \f0
// must carry.
struct FontNameRow {
    const char* name;
    const char* fontTable;
    std::u16string fontName;
    int charSet;
};

// Each entry is placed inside {\fonttbl ...} in an \ansi document whose only text is "x" in \f0,
// so the format of the one run shows how entry 0 was read. The rows cover trimmed spaces, entries
// without their own group or without a semicolon, \panose and \falt groups kept out of the name,
// and the first of two entries with the same number winning.
TEST(RtfText, FontNamesDecodeInTheFontsCodePage) {
    const std::vector<FontNameRow> rows = {
        // Shift-JIS 82 6C and 82 72 are the full-width letters M and S.
        {"double-byte", R"({\f0\fcharset128 \'82\'6c\'82\'72 Mincho;})", u"\uFF2D\uFF33 Mincho",
         128},
        {"Unicode escape with its fallback", R"({\f0\fcharset204 \u1040?b;})", u"\u0410b", 204},
        {"spaces around the name", R"({\f0\froman  Times New Roman ;})", u"Times New Roman",
         RichText::kDefaultCharSet},
        {"no group per entry", R"(\f1 Other;\f0\fcharset238 Arial;)", u"Arial", 238},
        {"an entry without its semicolon", R"({\f0\fcharset161 Arial})", u"Arial", 161},
        {"alternative names and PANOSE are not the name",
         R"({\f0{\*\panose 020b0604}Arial{\*\falt Helvetica};})", u"Arial",
         RichText::kDefaultCharSet},
        {"the first entry of a number wins", R"({\f0 First;}{\f0 Second;})", u"First",
         RichText::kDefaultCharSet},
    };
    for (const FontNameRow& row : rows) {
        const RichText::Document document =
            Read(std::string(R"({\rtf1\ansi{\fonttbl)") + row.fontTable + R"(}\f0 x})");
        // ASSERTs end the test when the document does not hold exactly one paragraph with one run,
        // so runs[0] below always exists.
        ASSERT_EQ(RtfFixtures::Paragraphs(document).size(), 1u) << row.name;
        const auto runs = RtfFixtures::Runs(*RtfFixtures::Paragraphs(document)[0]);
        ASSERT_EQ(runs.size(), 1u) << row.name;
        EXPECT_EQ(runs[0]->format.fontName, row.fontName) << row.name;
        EXPECT_EQ(runs[0]->format.charSet, row.charSet) << row.name;
    }
}

}  // namespace
