#pragma once

#include <optional>
#include <string>
#include <string_view>

// The disc's code page. Texts are drawn through it, and file names in content files are written in
// it while a Linux mount of the same disc may show them in UTF-8, so the path resolver needs the
// same table to recognise one spelling in the other.
namespace CodePage1251 {

// The character a byte stands for. Bytes the code page leaves undefined stand for the C1 control
// of the same number, as Windows' own tables have it.
char16_t ToUnicode(unsigned char byte);

// The byte that stands for a character, or nothing when the code page has no byte for it.
std::optional<unsigned char> FromUnicode(char32_t character);

// Takes the first character off UTF-8 text and gives its byte in this code page, or nothing when
// the text does not start with a well-formed UTF-8 character that the code page can write (the
// text is then left as it was). Reading a name one character at a time lets a comparison stop at
// the first difference.
std::optional<unsigned char> TakeUtf8Character(std::string_view& utf8);

// The whole of UTF-8 text in this code page, or nothing when the text is not well-formed UTF-8 or
// holds a character the code page cannot write.
std::optional<std::string> FromUtf8(std::string_view utf8);

}  // namespace CodePage1251
