#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace Ui {

// The character sets a font can ask for, with their Windows numbers.
enum class TFontCharset : std::uint8_t { Ansi = 0, Default = 1, Symbol = 2, Russian = 204 };

// How a byte string is turned into characters for one drawing. The disc's
// own font files carry their Cyrillic letters at the Western positions, so
// the same bytes read as Windows-1252 in the disc's face and as Windows-1251
// in any substitute, where the words would otherwise turn into accents.
enum class TTextEncoding { Cp1251, Cp1252, SymbolFont, SymbolGlyphs };

TTextEncoding EncodingFor(TFontCharset charset, bool faceFound);

// The one decoder for every text the program draws.
QString DecodeText(std::string_view bytes, TTextEncoding encoding);

// Decodes a text that names no font: window titles, error messages.
inline QString DecodeText(std::string_view bytes) {
    return DecodeText(bytes, TTextEncoding::Cp1251);
}

}  // namespace Ui
