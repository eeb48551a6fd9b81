#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace RichText {

enum class TokenKind {
    End,
    GroupStart,
    GroupEnd,
    // A letter sequence with an optional signed number: "\b0", "\fs24".
    ControlWord,
    // A backslash with one character that is not a letter: "\~", "\*", "\{".
    ControlSymbol,
    // "\'hh": one byte written in hexadecimal.
    HexByte,
    // Plain text bytes, never empty; line ends are not part of it.
    Text,
    // The data of "\binN", which may hold any byte.
    Binary,
};

struct RtfToken {
    TokenKind kind = TokenKind::End;
    // ControlWord: its letters, which point into the data.
    std::string_view word;
    bool hasParameter = false;
    std::int32_t parameter = 0;
    // The number had more digits than fit: parameter holds the nearest value that fits.
    bool parameterOverflow = false;
    // ControlSymbol: the character after the backslash.
    char symbol = 0;
    // HexByte: its value.
    std::uint8_t byte = 0;
    // Text and Binary: the bytes, which point into the data.
    std::span<const std::uint8_t> bytes;
};

// The value of a hexadecimal digit, in either letter case; nothing for any other byte. RTF writes
// "\'hh" escapes and picture data in these digits.
std::optional<std::uint8_t> HexDigitValue(std::uint8_t byte);

// Splits RTF data into tokens. Carriage returns, line feeds and zero bytes between tokens carry no
// meaning and are dropped; a tab byte reads as "\tab" and a backslash before a line end as "\par",
// as RTF writers mean them. "\binN" takes the next N bytes whatever they hold, so that binary data
// never reads as braces or control words.
class RtfTokenizer {
  public:
    explicit RtfTokenizer(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next token; End once the data is used up.
    RtfToken Next();

    // Whether the data ended inside a token: a lone backslash, "\'" without its two digits, or
    // "\bin" data shorter than its count.
    bool WasCut() const { return cut_; }

  private:
    RtfToken ReadControl();
    RtfToken ReadControlWord();
    RtfToken ReadText();
    bool AtEnd() const { return position_ >= bytes_.size(); }
    std::uint8_t Peek() const { return bytes_[position_]; }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool cut_ = false;
};

}  // namespace RichText
