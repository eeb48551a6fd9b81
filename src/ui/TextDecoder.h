#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace Ui {

// The character sets a font can ask for, with their Windows numbers.
enum class TFontCharset : std::uint8_t { Ansi = 0, Default = 1, Symbol = 2, Russian = 204 };

// The signs a symbol face's bytes stand for: the Symbol face's Greek letters
// and mathematical signs, or the bullets and arrows that word processors and
// the pages set in Wingdings and its kin.
enum class TSymbolSet : std::uint8_t { Symbol, Pictographs };

TSymbolSet SymbolSetOf(const QString& face);

// The Unicode character a byte of a symbol face stands for. A byte without a
// sign there comes out as a substitute face draws it: its Windows-1252
// character.
char16_t SymbolCharacter(TSymbolSet set, unsigned char byte);

// How a byte string is turned into characters for one drawing. The disc's
// own font files carry their Cyrillic letters at the Western positions, so
// the same bytes read as Windows-1252 in the disc's face and as Windows-1251
// in any substitute, where the words would otherwise turn into accents. A
// symbol face that draws its own code points takes the bytes as they are;
// otherwise its signs are drawn from Unicode.
enum class TTextEncoding { Cp1251, Cp1252, SymbolFont, SymbolSigns, SymbolGlyphs };

// faceFound: for a symbol character set, whether the face found draws the
// symbol code points itself.
TTextEncoding EncodingFor(TFontCharset charset, bool faceFound, TSymbolSet symbols);

// The one decoder for every text the program draws.
QString DecodeText(std::string_view bytes, TTextEncoding encoding);

// The characters a text set in a face and character set stands for, as a
// screen reader reads them: the disc's faces draw Cyrillic at Western
// positions, so the bytes are read as for a substitute face.
QString ReadableText(std::string_view bytes, TFontCharset charset, std::string_view face);

// Decodes a text that names no font: window titles, error messages.
inline QString DecodeText(std::string_view bytes) {
    return DecodeText(bytes, TTextEncoding::Cp1251);
}

}  // namespace Ui
