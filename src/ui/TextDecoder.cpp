#include "ui/TextDecoder.h"

#include <array>

#include "content/CodePage1251.h"

namespace Ui {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kCp1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Cp1252Character(unsigned char byte) {
    return (byte >= 0x80 && byte < 0xA0) ? kCp1252C1[byte - 0x80] : byte;
}

// The Symbol face's letters and signs from 0xA0 on, by their Unicode
// characters; 0 where the face has no sign.
constexpr char16_t kSymbolUpperHalf[96] = {
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
    0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,      0x232A, 0x222B, 0x2320,
    0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};

// The Symbol face's Greek letters, in the Latin letters' places.
constexpr char16_t kSymbolGreek[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
                                       0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD,
                                       0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5,
                                       0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};

// 0 where the byte is no sign of the face.
char16_t SymbolFaceSign(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') {
        return kSymbolGreek[byte - 'a'];
    }
    if (byte >= 'A' && byte <= 'Z') {
        // The capitals lie in the same order, but Greek has capitals where
        // Latin does not: the final sigma's place holds a small letter.
        const char16_t small = kSymbolGreek[byte - 'A'];
        return byte == 'V'   ? u'\u03C2'
               : byte == 'J' ? u'\u03D1'
                             : static_cast<char16_t>(small - 0x20);
    }
    switch (byte) {
        case 0x22:
            return u'\u2200';
        case 0x24:
            return u'\u2203';
        case 0x27:
            return u'\u220B';
        case 0x2A:
            return u'\u2217';
        case 0x2D:
            return u'\u2212';
        case 0x40:
            return u'\u2245';
        case 0x5C:
            return u'\u2234';
        case 0x5E:
            return u'\u22A5';
        case 0x60:
            return u'\u203E';
        case 0x7E:
            return u'\u223C';
        default:
            break;
    }
    // Digits and punctuation stand where ASCII has them, as does the rest
    // below 0xA0.
    return byte >= 0xA0 ? kSymbolUpperHalf[byte - 0xA0] : 0;
}

// The pictographs that word processors set as bullets, and the arrows and
// the scroll thumb of the pages; 0 for the rest.
char16_t PictographSign(unsigned char byte) {
    switch (byte) {
        case 0x6C:  // filled circle
            return u'\u25CF';
        case 0x6E:  // filled square
        case 0xA7:  // small square
            return u'\u25AA';
        case 0x71:  // hollow square
            return u'\u25A1';
        case 0x76:  // diamond
            return u'\u2756';
        case 0xB7:  // bullet
            return u'\u2022';
        case 0xD8:  // arrowhead
            return u'\u27A2';
        case 0xE7:
            return u'\u2190';
        case 0xE8:
            return u'\u2192';
        case 0xE9:
            return u'\u2191';
        case 0xEA:
            return u'\u2193';
        case 0xFC:  // check mark
            return u'\u2713';
        default:
            return 0;
    }
}

char16_t DecodeByte(unsigned char byte, TTextEncoding encoding) {
    switch (encoding) {
        case TTextEncoding::Cp1251:
            return CodePage1251::ToUnicode(byte);
        case TTextEncoding::Cp1252:
            return Cp1252Character(byte);
        case TTextEncoding::SymbolFont:
            return byte;  // Qt maps these into the symbol cmap.
        case TTextEncoding::SymbolSigns:
            return SymbolCharacter(TSymbolSet::Symbol, byte);
        case TTextEncoding::SymbolGlyphs:
            return SymbolCharacter(TSymbolSet::Pictographs, byte);
    }
    return byte;
}

}  // namespace

TSymbolSet SymbolSetOf(const QString& face) {
    return face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0
               ? TSymbolSet::Symbol
               : TSymbolSet::Pictographs;
}

char16_t SymbolCharacter(TSymbolSet set, unsigned char byte) {
    const char16_t sign = set == TSymbolSet::Symbol ? SymbolFaceSign(byte) : PictographSign(byte);
    return sign != 0 ? sign : Cp1252Character(byte);
}

TTextEncoding EncodingFor(TFontCharset charset, bool faceFound, TSymbolSet symbols) {
    switch (charset) {
        case TFontCharset::Ansi:
            return faceFound ? TTextEncoding::Cp1252 : TTextEncoding::Cp1251;
        case TFontCharset::Symbol:
            if (faceFound) {
                return TTextEncoding::SymbolFont;
            }
            return symbols == TSymbolSet::Symbol ? TTextEncoding::SymbolSigns
                                                 : TTextEncoding::SymbolGlyphs;
        case TFontCharset::Russian:
        case TFontCharset::Default:
            return TTextEncoding::Cp1251;
    }
    return TTextEncoding::Cp1251;
}

QString DecodeText(std::string_view bytes, TTextEncoding encoding) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        text.append(QChar(DecodeByte(static_cast<unsigned char>(c), encoding)));
    }
    return text;
}

QString ReadableText(std::string_view bytes, TFontCharset charset, std::string_view face) {
    return DecodeText(bytes, EncodingFor(charset, false, SymbolSetOf(DecodeText(face))));
}

}  // namespace Ui
