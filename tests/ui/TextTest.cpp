/*
 * Checks text decoding and font resolution: which encoding a charset and the availability of a
 * face select, how bytes decode under each encoding, which installed family a requested face
 * resolves to, when a symbol face counts as found, and how resolved faces shape letter pairs.
 * ResolveFont reports both the face it found and the encoding, so those two checks meet there. The
 * expected families assume the named fonts are installed where the tests run.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextLayout>

#include "ui/FontResolver.h"
#include "ui/TextDecoder.h"

namespace {

using Ui::TFontCharset;
using Ui::TTextEncoding;

TEST(TextDecoder, CharsetAndFaceChooseTheCodePage) {
    using Ui::TSymbolSet;
    struct Row {
        TFontCharset charset;
        bool faceFound;
        TSymbolSet symbols;
        TTextEncoding encoding;
    };
    // Rows whose charset is not Symbol keep this one value, so only the charset and faceFound vary
    // between them.
    constexpr TSymbolSet kAny = TSymbolSet::Pictographs;
    // A Symbol face that is found reads its bytes as symbol codes; without it, the symbol set
    // chooses between the sign and glyph mappings. Ansi keeps Cp1252 only when its face is found
    // and otherwise gets Cp1251, as Default always does.
    for (const Row& row :
         {Row{TFontCharset::Russian, true, kAny, TTextEncoding::Cp1251},
          Row{TFontCharset::Russian, false, kAny, TTextEncoding::Cp1251},
          Row{TFontCharset::Ansi, true, kAny, TTextEncoding::Cp1252},
          Row{TFontCharset::Ansi, false, kAny, TTextEncoding::Cp1251},
          Row{TFontCharset::Symbol, true, TSymbolSet::Symbol, TTextEncoding::SymbolFont},
          Row{TFontCharset::Symbol, false, TSymbolSet::Symbol, TTextEncoding::SymbolSigns},
          Row{TFontCharset::Symbol, false, TSymbolSet::Pictographs, TTextEncoding::SymbolGlyphs},
          Row{TFontCharset::Default, true, kAny, TTextEncoding::Cp1251},
          Row{TFontCharset::Default, false, kAny, TTextEncoding::Cp1251}}) {
        EXPECT_EQ(Ui::EncodingFor(row.charset, row.faceFound, row.symbols), row.encoding);
    }
    // A lowercase name is enough for the face to be recognised.
    EXPECT_EQ(Ui::SymbolSetOf(QStringLiteral("symbol")), TSymbolSet::Symbol);
    EXPECT_EQ(Ui::SymbolSetOf(QStringLiteral("Wingdings")), TSymbolSet::Pictographs);
}

TEST(TextDecoder, DecodesBytesByCodePage) {
    struct Row {
        const char* bytes;
        TTextEncoding encoding;
        const char16_t* text;
    };
    // The same bytes decode to different text under Cp1251, Cp1252 and the two symbol mappings,
    // and bytes that a code page leaves unassigned come out as the control character with the same
    // number.
    for (const Row& row : {
             Row{"\xC8\xC3\xD0\xDB", TTextEncoding::Cp1251, u"ИГРЫ"},
             Row{"\xE0\xFF\xA8\xB8\xB9", TTextEncoding::Cp1251, u"аяЁё№"},
             Row{"\x88\x98", TTextEncoding::Cp1251, u"€\u0098"},
             Row{"\xC8\xC3\xD0\xDB", TTextEncoding::Cp1252, u"ÈÃÐÛ"},
             Row{"\x80\x8A\x81", TTextEncoding::Cp1252, u"€Š\u0081"},
             Row{"a&b|c", TTextEncoding::Cp1251, u"a&b|c"},
             Row{"\xE9\xEA\xE7\xE8\x6C", TTextEncoding::SymbolFont, u"\u00E9\u00EA\u00E7\u00E8l"},
             Row{"\xE9\xEA\xE7\xE8\x6C", TTextEncoding::SymbolGlyphs, u"↑↓←→●"},
             // A byte without a sign comes out as a substitute face draws it.
             Row{"\xB7J\x80", TTextEncoding::SymbolGlyphs, u"•J€"},
             Row{"abgW9\xB3\xB9\xA5\xB7\xF0", TTextEncoding::SymbolSigns, u"αβγΩ9≥≠∞•ð"},
         }) {
        EXPECT_EQ(Ui::DecodeText(row.bytes, row.encoding), QString::fromUtf16(row.text))
            << row.bytes;
    }
}

TEST(FontResolver, MissingFacesUseInstalledSubstitutesAndInstalledFacesWin) {
    struct Row {
        const char* face;
        bool found;
        const char* family;
    };
    for (const Row& row :
         {Row{"a_RubricaCn", false, "PT Sans Narrow"},
          Row{"PragmaticaCTT", false, "Liberation Sans"},
          Row{"pragmaticacondctt", false, "Liberation Sans Narrow"},
          Row{"MS Sans Serif", false, "Liberation Sans"}, Row{"Wingdings", false, "DejaVu Sans"},
          Row{"No Such Face", false, "DejaVu Sans"}, Row{"DejaVu Serif", true, "DejaVu Serif"}}) {
        Ui::TFont font;
        font.SetName(row.face);
        font.SetHeight(-19);
        font.SetBold(true);
        const Ui::TResolvedFont& resolved = Ui::ResolveFont(font);
        EXPECT_EQ(resolved.faceFound, row.found) << row.face;
        // QFontInfo reports the family actually matched rather than the requested name, so this
        // checks the installed fallback.
        EXPECT_EQ(QFontInfo(resolved.font).family(), row.family) << row.face;
        // Height -19 becomes a 19-pixel font whatever family is chosen.
        EXPECT_EQ(resolved.font.pixelSize(), 19);
    }
}

// A face installed under a name but laid out by Unicode draws no symbol
// text; the pages' arrows then come from Unicode in the substitute.
TEST(FontResolver, SymbolFacesAreFoundOnlyWhereTheyDrawTheirCodes) {
    // The test font's path comes from a build definition; addApplicationFont returns -1 on
    // failure.
    ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(DEMOCD_TEST_SYMBOL_FONT)), 0);
    struct Row {
        const char* face;
        bool found;
        TTextEncoding encoding;
    };
    // An ordinary Unicode face requested with the Symbol charset counts as not found and falls
    // back to glyph mapping, while the test face draws symbol codes and is read with SymbolFont.
    for (const Row& row : {Row{"DejaVu Serif", false, TTextEncoding::SymbolGlyphs},
                           Row{"Test Pi", true, TTextEncoding::SymbolFont}}) {
        Ui::TFont font;
        font.SetName(row.face);
        font.SetCharset(TFontCharset::Symbol);
        const Ui::TResolvedFont& resolved = Ui::ResolveFont(font);
        EXPECT_EQ(resolved.faceFound, row.found) << row.face;
        EXPECT_EQ(resolved.encoding, row.encoding) << row.face;
    }
}

// Both substitutes join "fi" and "fl" into one glyph when the text is shaped.
TEST(FontResolver, LettersAreSetOneGlyphEach) {
    for (const char* face : {"a_RubricaCn", "No Such Face"}) {
        Ui::TFont font;
        font.SetName(face);
        font.SetHeight(-19);
        // The layout uses the resolved font, not the requested face.
        QTextLayout layout(QStringLiteral("fi fl"), Ui::ResolveFont(font).font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            glyphs += run.glyphIndexes().size();
        }
        // Five characters give five glyphs, so no pair is joined in the resolved font.
        EXPECT_EQ(glyphs, 5) << face;
    }
}

}  // namespace
