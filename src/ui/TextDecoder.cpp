#include "ui/TextDecoder.h"

#include <array>

namespace Ui {
namespace {

// Upper halves of the two code pages. Bytes the code page leaves undefined
// map to the C1 control of the same number, as Windows' own tables do.
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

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
            return byte < 0x80 ? byte : kCp1251High[byte - 0x80];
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
