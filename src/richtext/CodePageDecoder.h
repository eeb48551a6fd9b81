#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace RichText {

// The code page of symbol fonts, whose bytes are glyph numbers rather than characters (Windows'
// CP_SYMBOL).
inline constexpr int kSymbolCodePage = 42;

// The Windows ANSI code page of the systems the disc's articles were written on, which a file
// that names none was written in.
inline constexpr int kDiscCodePage = 1251;

// The code page that text in a font of this \fcharset is written in, or documentCodePage for the
// character sets that defer to the document's (DEFAULT_CHARSET) or that have no Windows code page.
int CodePageOfCharSet(int charSet, int documentCodePage);

// Turns text bytes in a Windows code page into UTF-16. Windows-1251, the disc's own code page,
// comes from the program's table; other code pages go through iconv, opened the first time a
// code page is met and kept for the decoder's life. A byte that a single-byte code page leaves
// undefined reads as the C1 control of the same number when there is one, as on Windows;
// anything else that cannot be decoded reads as U+FFFD. Symbol fonts' bytes map to U+F000 plus
// the byte, the private-use range where symbol fonts keep their glyphs.
class CodePageDecoder {
  public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Appends the characters that the bytes stand for to text. Characters of double-byte code
    // pages take a lead and a trail byte, so a caller hands over whole runs of bytes, never
    // one byte at a time.
    void Decode(int codePage, std::span<const std::uint8_t> bytes, std::u16string& text);

    // Whether a decoder reads the letters of a code page: the disc's own, symbol fonts' and
    // every code page it knows that the system's iconv converts. Others read only their ASCII
    // half, the rest as U+FFFD.
    static bool CanDecode(int codePage);

  private:
    using ByteTable = std::array<char16_t, 256>;
    class Converter;

    const ByteTable& SingleByteTable(int codePage);
    Converter& MultiByteConverter(int codePage);

    std::map<int, std::unique_ptr<ByteTable>> tables_;
    std::map<int, std::unique_ptr<Converter>> converters_;
};

}  // namespace RichText
