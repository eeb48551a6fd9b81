/*
 * Tells a text saved as UTF-8 or UTF-16 from the disc's own bytes. A byte-order mark decides at
 * once. Otherwise the whole text is walked one UTF-8 sequence at a time with Utf8SequenceLength,
 * and any ill-formed sequence makes it the disc's code page. The helpers read each byte as
 * unsigned, so that the comparisons against 0x80 and above hold where char is signed.
 */
#include "content/TextEncoding.h"

namespace TextEncoding {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

unsigned char Byte(std::string_view text, std::size_t index) {
    return static_cast<unsigned char>(text[index]);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const unsigned char lead = Byte(text, 0);
    if (lead < 0x80) {
        return 1;
    }
    // Overlong forms (C0, C1, E0 80-9F, F0 80-8F), surrogates (ED A0-BF) and code points beyond
    // U+10FFFF (F4 90-BF, F5-FF) are not well-formed.
    std::size_t length = 0;
    // The range the second byte must fall in; some leads narrow it, so E0 needs A0-BF and no
    // three-byte form spells what two bytes could.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not well-formed.
    if (text.size() < length) {
        return 0;
    }
    const unsigned char second = Byte(text, 1);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t index = 2; index < length; ++index) {
        if (!IsContinuation(Byte(text, index))) {
            return 0;
        }
    }
    return length;
}

Detected Detect(std::string_view text) {
    using namespace std::string_view_literals;
    if (StartsWith(text, "\xEF\xBB\xBF"sv)) {
        return {TEncoding::Utf8WithBom, 0};
    }
    if (StartsWith(text, "\xFF\xFE"sv)) {
        return {TEncoding::Utf16LittleEndian, 0};
    }
    if (StartsWith(text, "\xFE\xFF"sv)) {
        return {TEncoding::Utf16BigEndian, 0};
    }
    // Holding text.size() means no sequence beyond ASCII has been seen yet.
    std::size_t first = text.size();
    for (std::size_t index = 0; index < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(index));
        if (length == 0) {
            return {};
        }
        // Only the first multi-byte sequence is recorded. For "ab" followed by D0 B0, first
        // becomes 2 and the result is Utf8 at offset 2.
        if (length > 1 && first == text.size()) {
            first = index;
        }
        index += length;
    }
    if (first == text.size()) {
        return {};
    }
    return {TEncoding::Utf8, first};
}

}  // namespace TextEncoding
