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

// Without the symbol face, the glyphs the pages use are drawn from Unicode:
// the scroll and gallery arrows and the scroll thumb.
char16_t SymbolGlyph(unsigned char byte) {
    switch (byte) {
        case 0x6C:
            return 0x25CF;  // filled circle
        case 0xE7:
            return 0x2190;  // leftward arrow
        case 0xE8:
            return 0x2192;  // rightward arrow
        case 0xE9:
            return 0x2191;  // upward arrow
        case 0xEA:
            return 0x2193;  // downward arrow
        default:
            return 0;
    }
}

char16_t DecodeByte(unsigned char byte, TTextEncoding encoding) {
    switch (encoding) {
        case TTextEncoding::Cp1251:
            return CodePage1251::ToUnicode(byte);
        case TTextEncoding::Cp1252:
            return (byte >= 0x80 && byte < 0xA0) ? kCp1252C1[byte - 0x80] : byte;
        case TTextEncoding::SymbolFont:
            return byte;  // Qt maps these into the symbol cmap.
        case TTextEncoding::SymbolGlyphs:
            return SymbolGlyph(byte);
    }
    return byte;
}

}  // namespace

TTextEncoding EncodingFor(TFontCharset charset, bool faceFound) {
    switch (charset) {
        case TFontCharset::Ansi:
            return faceFound ? TTextEncoding::Cp1252 : TTextEncoding::Cp1251;
        case TFontCharset::Symbol:
            return faceFound ? TTextEncoding::SymbolFont : TTextEncoding::SymbolGlyphs;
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
        char16_t ch = DecodeByte(static_cast<unsigned char>(c), encoding);
        if (ch != 0 || encoding != TTextEncoding::SymbolGlyphs) {
            text.append(QChar(ch));
        }
    }
    return text;
}

}  // namespace Ui
