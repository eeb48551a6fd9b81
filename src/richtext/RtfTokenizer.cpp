/*
 * Splits RTF bytes into tokens, one per call to Next, which skips line ends and zero bytes and
 * then branches on the first byte: braces, a tab, a backslash sequence through ReadControl, or a
 * run of plain text through ReadText. ReadControl handles control symbols and "\'hh" escapes and
 * passes letters on to ReadControlWord, which reads the optional number and takes "\bin" data. All
 * readers advance the shared position_ over bytes_ and set cut_ when the data ends inside a token.
 * Word names and Text and Binary bytes are views into the input, so the input must outlive the
 * tokens.
 */
#include "richtext/RtfTokenizer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace RichText {
namespace {

constexpr std::uint8_t kBackslash = '\\';

bool IsLetter(std::uint8_t byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool IsDigit(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

bool IsLineEndOrZero(std::uint8_t byte) {
    return byte == '\r' || byte == '\n' || byte == 0;
}

// Bytes that end a stretch of plain text.
bool EndsText(std::uint8_t byte) {
    // Tab is included so that it becomes its own "\tab" token through Next rather than part of the
    // text.
    return byte == kBackslash || byte == '{' || byte == '}' || byte == '\t' ||
           IsLineEndOrZero(byte);
}

RtfToken Word(std::string_view name) {
    RtfToken token;
    token.kind = TokenKind::ControlWord;
    token.word = name;
    return token;
}

}  // namespace

std::optional<std::uint8_t> HexDigitValue(std::uint8_t byte) {
    if (IsDigit(byte)) {
        return static_cast<std::uint8_t>(byte - '0');
    }
    if (byte >= 'a' && byte <= 'f') {
        return static_cast<std::uint8_t>(byte - 'a' + 10);
    }
    if (byte >= 'A' && byte <= 'F') {
        return static_cast<std::uint8_t>(byte - 'A' + 10);
    }
    return std::nullopt;
}

RtfToken RtfTokenizer::Next() {
    while (!AtEnd() && IsLineEndOrZero(Peek())) {
        ++position_;
    }
    if (AtEnd()) {
        return {};
    }
    const std::uint8_t byte = Peek();
    if (byte == '{' || byte == '}') {
        ++position_;
        RtfToken token;
        token.kind = byte == '{' ? TokenKind::GroupStart : TokenKind::GroupEnd;
        return token;
    }
    if (byte == '\t') {
        ++position_;
        return Word("tab");
    }
    if (byte == kBackslash) {
        ++position_;
        return ReadControl();
    }
    return ReadText();
}

RtfToken RtfTokenizer::ReadControl() {
    // A lone backslash at the very end gives an End token and marks the data as cut.
    if (AtEnd()) {
        cut_ = true;
        return {};
    }
    const std::uint8_t byte = Peek();
    if (IsLetter(byte)) {
        return ReadControlWord();
    }
    ++position_;
    // Only one line-end byte is consumed here; the "\n" of a "\r\n" pair is then dropped by the
    // skipping loop in Next.
    if (byte == '\r' || byte == '\n') {
        return Word("par");
    }
    RtfToken token;
    token.kind = TokenKind::ControlSymbol;
    token.symbol = static_cast<char>(byte);
    if (byte != '\'') {
        return token;
    }
    // Only two hexadecimal digits make a byte; anything else leaves a symbol the reader ignores,
    // and the characters after it read as what they are.
    if (bytes_.size() - position_ < 2) {
        // For example, "\'4" at the end jumps to the end so the stray digit is not read as text.
        cut_ = true;
        position_ = bytes_.size();
        return token;
    }
    const std::optional<std::uint8_t> high = HexDigitValue(bytes_[position_]);
    const std::optional<std::uint8_t> low = HexDigitValue(bytes_[position_ + 1]);
    // For example, "\'zq" leaves the position after the quote, so "zq" is then read as text.
    if (!high || !low) {
        return token;
    }
    position_ += 2;
    token.kind = TokenKind::HexByte;
    // For example, "\'e9" gives 14 << 4 | 9 = 233.
    token.byte = static_cast<std::uint8_t>(*high << 4 | *low);
    return token;
}

RtfToken RtfTokenizer::ReadControlWord() {
    const std::size_t start = position_;
    while (!AtEnd() && IsLetter(Peek())) {
        ++position_;
    }
    RtfToken token = Word(
        std::string_view(reinterpret_cast<const char*>(bytes_.data()) + start, position_ - start));
    // A minus sign counts only when a digit follows, so in "\foo-x" the "-x" stays for text.
    const bool negative = !AtEnd() && Peek() == '-' && position_ + 1 < bytes_.size() &&
                          IsDigit(bytes_[position_ + 1]);
    if (negative) {
        ++position_;
    }
    if (!AtEnd() && IsDigit(Peek())) {
        // Counted in 64 bits and stopped at the first value beyond 32 bits, so that a run of
        // digits of any length can neither overflow nor take more than one pass.
        constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
        std::int64_t value = 0;
        while (!AtEnd() && IsDigit(Peek())) {
            // Once value passes kLimit, any further digits are skipped without being added. The
            // limit is max + 1 so that "-2147483648" reaches 2147483648 and, negated, fits exactly
            // with no overflow flag.
            if (value <= kLimit) {
                value = value * 10 + (Peek() - '0');
            }
            ++position_;
        }
        if (negative) {
            value = -value;
        }
        const std::int64_t low = std::numeric_limits<std::int32_t>::min();
        const std::int64_t high = std::numeric_limits<std::int32_t>::max();
        token.hasParameter = true;
        token.parameterOverflow = value < low || value > high;
        token.parameter = static_cast<std::int32_t>(std::clamp(value, low, high));
    }
    // A space ends a control word and belongs to it.
    if (!AtEnd() && Peek() == ' ') {
        ++position_;
    }
    if (token.word != "bin") {
        return token;
    }
    // A negative or missing parameter takes no bytes.
    const std::size_t wanted = token.parameter > 0 ? static_cast<std::size_t>(token.parameter) : 0;
    const std::size_t available = bytes_.size() - position_;
    // When the data is too short, whatever is left is taken and the data is marked as cut.
    if (wanted > available) {
        cut_ = true;
    }
    const std::size_t count = std::min(wanted, available);
    token.kind = TokenKind::Binary;
    token.bytes = bytes_.subspan(position_, count);
    position_ += count;
    return token;
}

RtfToken RtfTokenizer::ReadText() {
    const std::size_t start = position_;
    while (!AtEnd() && !EndsText(Peek())) {
        ++position_;
    }
    RtfToken token;
    token.kind = TokenKind::Text;
    // This is never empty, because Next calls ReadText only when the first byte does not end text.
    token.bytes = bytes_.subspan(start, position_ - start);
    return token;
}

}  // namespace RichText
