/*
 * Checks how the reader maps RTF control words onto paragraphs, inline items, character formats
 * and paragraph formats. Most tests wrap a body in kHeader through Document, read it with Read,
 * and compare either VisibleText or the format of the single paragraph or run. The expected format
 * is built from a default value plus a change given for each row. The header's font table sets
 * font 0 as the default and its colour table gives indices 1 and 2, so rows can refer to them by
 * number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "richtext/RtfFixtures.h"

// Paragraphs, formats and what the reader shows or passes over.
namespace {

using namespace RichText;
using RtfFixtures::Paragraphs;
using RtfFixtures::Read;
using RtfFixtures::Runs;
using RtfFixtures::VisibleText;

// Two fonts and two colours after the automatic one.
constexpr const char* kHeader =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss\fcharset204 Arial;}})"
    R"({\colortbl;\red255\green0\blue0;\red0\green128\blue255;})";

// Adds the brace that closes the outer group kHeader leaves open.
std::string Document(const std::string& body) {
    return kHeader + body + "}";
}

TEST(RtfFormat, ParagraphsEndAtParAndLinesAtLine) {
    // Four paragraphs: "a…c", "d", an empty one between the two \par, and "e", which counts
    // without a closing \par. The first has five items: "a", line break, "b", tab, "c". The space
    // after \line and \tab ends the control word and is not text.
    const RichText::Document document = Read(Document(R"(a\line b\tab c\par d\par\par e)"));
    EXPECT_EQ(VisibleText(document), u"a\vb\tc\nd\n\ne\n");
    ASSERT_EQ(Paragraphs(document).size(), 4u);
    const std::vector<Inline>& items = Paragraphs(document)[0]->items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<LineBreak>(items[1]));
    EXPECT_TRUE(std::holds_alternative<Tab>(items[3]));
}

TEST(RtfFormat, OtherParagraphAndLineEnds) {
    // \sect ends a paragraph, and so does a backslash before LF or CR LF. \page becomes a line
    // break. A raw tab character becomes a tab. A group holding only \plain yields no paragraph.
    const std::vector<std::pair<const char*, std::u16string>> rows = {
        // A paragraph mark at the end leaves no empty paragraph after it.
        {R"(a\par)", u"a\n"},       {R"(a\sect b)", u"a\nb\n"}, {"a\\\nb\\\r\nc", u"a\nb\nc\n"},
        {R"(a\page b)", u"a\vb\n"}, {"a\tb", u"a\tb\n"},        {R"({\plain})", u""},
    };
    for (const auto& [body, text] : rows) {
        EXPECT_EQ(VisibleText(Read(Document(body))), text) << body;
    }
}

// One row of the character format table: the body and the change it should make to the default
// format.
struct CharacterRow {
    const char* body;
    std::function<void(CharacterFormat&)> change;
};

TEST(RtfFormat, CharacterFormats) {
    const Rgb red{255, 0, 0};
    const Rgb blue{0, 128, 255};
    const std::vector<CharacterRow> rows = {
        {"x", [](CharacterFormat&) {}},
        {R"(\b x)", [](CharacterFormat& f) { f.bold = true; }},
        {R"(\b\b0 x)", [](CharacterFormat&) {}},
        {R"(\i x)", [](CharacterFormat& f) { f.italic = true; }},
        {R"(\ul x)", [](CharacterFormat& f) { f.underline = true; }},
        {R"(\uldb x)", [](CharacterFormat& f) { f.underline = true; }},
        {R"(\ul\ulnone x)", [](CharacterFormat&) {}},
        {R"(\ul\ul0 x)", [](CharacterFormat&) {}},
        {R"(\strike x)", [](CharacterFormat& f) { f.strikeThrough = true; }},
        {R"(\super x)", [](CharacterFormat& f) { f.position = VerticalPosition::Superscript; }},
        {R"(\sub x)", [](CharacterFormat& f) { f.position = VerticalPosition::Subscript; }},
        {R"(\super\nosupersub x)", [](CharacterFormat&) {}},
        {R"(\up6 x)", [](CharacterFormat& f) { f.position = VerticalPosition::Superscript; }},
        {R"(\fs40 x)", [](CharacterFormat& f) { f.fontSize = 40; }},
        {R"(\f1 x)",
         [](CharacterFormat& f) {
             f.fontName = u"Arial";
             f.charSet = 204;
         }},
        {R"(\cf1 x)", [&](CharacterFormat& f) { f.foreground = red; }},
        {R"(\cf2\cf0 x)", [](CharacterFormat&) {}},
        {R"(\cf9 x)", [](CharacterFormat&) {}},
        {R"(\cb2 x)", [&](CharacterFormat& f) { f.background = blue; }},
        {R"(\highlight1 x)", [&](CharacterFormat& f) { f.background = red; }},
        {R"(\chcbpat2 x)", [&](CharacterFormat& f) { f.background = blue; }},
        {R"(\b\i\ul\f1\fs40\cf1\cb2\super\plain x)", [](CharacterFormat&) {}},
    };
    // The expected format starts with Times New Roman because \deff0 makes font 0 the default. An
    // ASSERT failure ends the whole test, not just the current row.
    for (const CharacterRow& row : rows) {
        CharacterFormat expected;
        expected.fontName = u"Times New Roman";
        row.change(expected);
        const RichText::Document document = Read(Document(row.body));
        ASSERT_EQ(Paragraphs(document).size(), 1u) << row.body;
        const auto runs = Runs(*Paragraphs(document)[0]);
        ASSERT_EQ(runs.size(), 1u) << row.body;
        EXPECT_EQ(runs[0]->text, u"x") << row.body;
        EXPECT_EQ(runs[0]->format, expected) << row.body;
    }
}

// Each group adds its change on top of the outer format and undoes it at its closing brace. That
// gives five runs, "c" alone being italic at size 40, and the rest at the default size of 24.
TEST(RtfFormat, GroupsRestoreTheFormatAroundThem) {
    const RichText::Document document = Read(Document(R"(a{\b b{\i\fs40 c}d}e)"));
    ASSERT_EQ(Paragraphs(document).size(), 1u);
    const auto runs = Runs(*Paragraphs(document)[0]);
    ASSERT_EQ(runs.size(), 5u);
    const std::u16string texts[] = {u"a", u"b", u"c", u"d", u"e"};
    const bool bold[] = {false, true, true, true, false};
    const bool italic[] = {false, false, true, false, false};
    const int size[] = {24, 24, 40, 24, 24};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i]->text, texts[i]) << i;
        EXPECT_EQ(runs[i]->format.bold, bold[i]) << i;
        EXPECT_EQ(runs[i]->format.italic, italic[i]) << i;
        EXPECT_EQ(runs[i]->format.fontSize, size[i]) << i;
    }
}

TEST(RtfFormat, TextOfOneFormatIsOneRun) {
    const RichText::Document document = Read(Document(R"(a{b}\b0 c\'e9\u1040?d)"));
    ASSERT_EQ(Paragraphs(document).size(), 1u);
    const auto runs = Runs(*Paragraphs(document)[0]);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->text, u"abc\u0439\u0410d");
}

// \v hides text up to the end of its group or up to \v0, so the hidden "b", tab and "d" leave
// "ace".
TEST(RtfFormat, HiddenTextIsNotShown) {
    EXPECT_EQ(VisibleText(Read(Document(R"(a{\v b\tab}c\v d\v0 e)"))), u"ace\n");
}

// One row of the paragraph format table, with the same layout as CharacterRow.
struct ParagraphRow {
    const char* body;
    std::function<void(ParagraphFormat&)> change;
};

// \sl is AtLeast when positive and Exactly for its magnitude when negative. \slmult1 makes it
// Multiple, and \sl0 resets it. \tqr, \tqc and \tqdec set the kind of the next \tx. \pard resets
// the whole paragraph format. Closing a group before \par undoes its alignment, while \par inside
// the group keeps it.
TEST(RtfFormat, ParagraphFormats) {
    const std::vector<ParagraphRow> rows = {
        {R"(x\par)", [](ParagraphFormat&) {}},
        {R"(\qc x\par)", [](ParagraphFormat& f) { f.alignment = Alignment::Centre; }},
        {R"(\qr x\par)", [](ParagraphFormat& f) { f.alignment = Alignment::Right; }},
        {R"(\qj x\par)", [](ParagraphFormat& f) { f.alignment = Alignment::Justify; }},
        {R"(\li720\ri360\fi-240\sb120\sa240 x\par)",
         [](ParagraphFormat& f) {
             f.leftIndent = 720;
             f.rightIndent = 360;
             f.firstLineIndent = -240;
             f.spaceBefore = 120;
             f.spaceAfter = 240;
         }},
        {R"(\sl300 x\par)",
         [](ParagraphFormat& f) {
             f.lineSpacing = {LineSpacingRule::AtLeast, 300};
         }},
        {R"(\sl-300 x\par)",
         [](ParagraphFormat& f) {
             f.lineSpacing = {LineSpacingRule::Exactly, 300};
         }},
        {R"(\sl360\slmult1 x\par)",
         [](ParagraphFormat& f) {
             f.lineSpacing = {LineSpacingRule::Multiple, 360};
         }},
        {R"(\sl360\slmult1\sl0 x\par)", [](ParagraphFormat&) {}},
        {R"(\tx720\tqr\tx2880\tqc\tx4000\tqdec\tx5000 x\par)",
         [](ParagraphFormat& f) {
             f.tabStops = {{720, TabKind::Left},
                           {2880, TabKind::Right},
                           {4000, TabKind::Centre},
                           {5000, TabKind::Decimal}};
         }},
        // A bar tab is no tab stop, and uses up the kind given before it.
        {R"(\tqr\tb1000\tx2000 x\par)",
         [](ParagraphFormat& f) {
             f.tabStops = {{2000, TabKind::Left}};
         }},
        {R"(\qc\li100\sl200\tx300\pard x\par)", [](ParagraphFormat&) {}},
        // A paragraph has the format in force at its end.
        {R"(\qc x\ql\par)", [](ParagraphFormat&) {}},
        {R"({\qc x}\par)", [](ParagraphFormat&) {}},
        {R"({\qc x\par})", [](ParagraphFormat& f) { f.alignment = Alignment::Centre; }},
        {R"(\qr x)", [](ParagraphFormat& f) { f.alignment = Alignment::Right; }},
    };
    for (const ParagraphRow& row : rows) {
        ParagraphFormat expected;
        row.change(expected);
        const RichText::Document document = Read(Document(row.body));
        ASSERT_EQ(Paragraphs(document).size(), 1u) << row.body;
        EXPECT_EQ(Paragraphs(document)[0]->format, expected) << row.body;
    }
}

// \pntext and \listtext groups become the prefix of the next paragraph, while \*\pn shows nothing.
// The byte 0xB7 in the symbol-charset font becomes U+F0B7. The third paragraph, after the prefixed
// ones, has an empty prefix.
TEST(RtfFormat, ListTextIsTheParagraphsPrefix) {
    const RichText::Document document =
        Read(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f2\fcharset2 Symbol;}})"
             R"({\pntext\f2\'b7\tab}{\*\pn\pnlvlblt\pnf2{\pntxtb\'b7}}first\par)"
             R"({\listtext\pard\plain 2.\tab}second\par )"
             R"(third\par})");
    EXPECT_EQ(VisibleText(document), u"\uF0B7\tfirst\n2.\tsecond\nthird\n");
    ASSERT_EQ(Paragraphs(document).size(), 3u);
    const Paragraph& first = *Paragraphs(document)[0];
    ASSERT_EQ(first.prefix.size(), 2u);
    EXPECT_EQ(std::get<TextRun>(first.prefix[0]).format.fontName, u"Symbol");
    EXPECT_TRUE(std::holds_alternative<Tab>(first.prefix[1]));
    EXPECT_TRUE(Paragraphs(document)[2]->prefix.empty());
}

// Each row must show "ab" as a single paragraph. The first group of rows contributes nothing
// visible, and the last rows show only their field result, object result, Unicode half or shape
// result.
TEST(RtfFormat, DestinationsShowOnlyWhatIsMeantToBeSeen) {
    const char* const rows[] = {
        // Destinations that show nothing.
        R"(a{\*\madeupdestination x{\b y}}b)",
        R"(a{\info{\title x}{\author y}}b)",
        R"(a{\stylesheet{\s0 Normal;}{\s1\b heading 1;}}b)",
        R"(a{\header x}{\headerl x}{\headerr x}{\headerf x}b)",
        R"(a{\footer x}{\footerl x}{\footerr x}{\footerf x}b)",
        R"(a{\footnote x}b)",
        R"(a{\*\listtable{\list{\listlevel{\leveltext\'02\'00.;}}{\listname x;}}}b)",
        R"(a{\*\listoverridetable{\listoverride\ls1}}b)",
        R"(a{\*\generator Writer 1.0;}b)",
        R"(a{\*\themedata 504b0304}{\*\colorschememapping 3c3f}b)",
        R"(a{\*\latentstyles\lsdstimax371{\lsdlockedexcept Normal;}}b)",
        R"(a{\*\datastore 0105}{\*\xmlnstbl{\xmlns1 http://x}}b)",
        R"(a{\*\rsidtbl \rsid123}{\*\mmathPr\mwrapIndent1440}b)",
        R"(a{\nonshppict{\pict\wmetafile8 0100}}b)",
        R"(a{\*\bkmkstart x}{\*\bkmkend x}b)",
        R"(a{\pn\pnlvlbody{\pntxta .}}b)",
        R"(a{\object\objemb{\*\objclass Paint}{\*\objdata 0102}}b)",
        // Destinations whose result, or Unicode half, is shown.
        R"({\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt {\ul ab}}})",
        R"(a{\object\objemb{\*\objclass Equation}{\result b}})",
        R"(a{\upr{x}{\*\ud{b}}})",
        R"(a{\shp{\*\shpinst{\sp{\sn x}{\sv y}}}{\shprslt b}})",
    };
    for (const char* body : rows) {
        EXPECT_EQ(VisibleText(Read(Document(body))), u"ab\n") << body;
    }
}

TEST(RtfFormat, TheUnicodeHalfOfAFontTableWins) {
    const RichText::Document document =
        Read(R"({\rtf1{\upr{\fonttbl{\f0 Ansi;}}{\*\ud{\fonttbl{\f0 Unicode;}}}}\f0 x})");
    ASSERT_EQ(Paragraphs(document).size(), 1u);
    EXPECT_EQ(Runs(*Paragraphs(document)[0])[0]->format.fontName, u"Unicode");
}

// The last colour entry counts even without its semicolon, so \cf1 still finds it at index 1.
TEST(RtfFormat, AColourTableEntryWithoutItsSemicolonCounts) {
    const RichText::Document document = Read(R"({\rtf1{\colortbl;\red1\green2\blue3}\cf1 x})");
    ASSERT_EQ(Paragraphs(document).size(), 1u);
    EXPECT_EQ(Runs(*Paragraphs(document)[0])[0]->format.foreground, (Rgb{1, 2, 3}));
}

}  // namespace
