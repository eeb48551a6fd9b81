/*
 * Converts between Windows-1251 bytes and Unicode: bytes below 0x80 map to themselves, the upper
 * half goes through a table indexed by byte minus 0x80, and the way back binary-searches a sorted
 * copy of that table. UTF-8 is decoded one character at a time with strict checks, then each
 * character is looked up in the reverse table; TakeUtf8Character and FromUtf8 share that path.
 */
#include "content/CodePage1251.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace CodePage1251 {
namespace {

// Entry i is the character for byte 0x80 + i, so the entries must stay in byte order, 128 of them.
constexpr std::array<char16_t, 128> kUpperHalf = {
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

using Entry = std::pair<char16_t, unsigned char>;

// The upper half sorted by character, for the way back.
constexpr std::array<Entry, 128> MakeReverseTable() {
    std::array<Entry, 128> table{};
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        table[i] = {kUpperHalf[i], static_cast<unsigned char>(0x80 + i)};
    }
    // Pairs sort by character first, the order that lower_bound in FromUnicode relies on.
    std::sort(table.begin(), table.end());
    return table;
}

constexpr std::array<Entry, 128> kReverseTable = MakeReverseTable();

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the character at the start of the text and removes it, refusing what UTF-8 does not
// allow: stray continuation bytes, overlong forms, surrogates and characters beyond U+10FFFF.
std::optional<char32_t> DecodeUtf8Character(std::string_view& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    // A lead of 110xxxxx starts a two-byte form, 1110xxxx three, 11110xxx four; smallest is the
    // least value each length may carry. For example D0 90 gives 0x10 from the lead, then (0x10 <<
    // 6) | 0x10 = 0x410.
    if (lead < 0x80) {
        length = 1;
        character = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        character = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        character = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        character = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // A continuation byte, or 0xF8 and above, cannot lead a character.
        return std::nullopt;
    }
    // A form cut short by the end of the text is refused rather than read past.
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        character = (character << 6) | (byte & 0x3Fu);
    }
    // C0 80 decodes to 0, below the two-byte smallest of 0x80, so this overlong form is refused.
    if (character < smallest || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF)) {
        return std::nullopt;
    }
    // The text is shortened only on success, so the caller sees it unchanged after a refusal.
    text.remove_prefix(length);
    return character;
}

}  // namespace

char16_t ToUnicode(unsigned char byte) {
    return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

std::optional<unsigned char> FromUnicode(char32_t character) {
    if (character < 0x80) {
        return static_cast<unsigned char>(character);
    }
    // lower_bound finds the first entry not less than the character; a miss shows as the end or as
    // a different character.
    const auto found =
        std::lower_bound(kReverseTable.begin(), kReverseTable.end(), character,
                         [](const Entry& entry, char32_t wanted) { return entry.first < wanted; });
    if (found == kReverseTable.end() || found->first != character) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<unsigned char> TakeUtf8Character(std::string_view& utf8) {
    // Decoding works on a copy, so the caller's text also stays unchanged when a character decodes
    // but has no byte here.
    std::string_view rest = utf8;
    const std::optional<char32_t> character = DecodeUtf8Character(rest);
    if (!character) {
        return std::nullopt;
    }
    const std::optional<unsigned char> byte = FromUnicode(*character);
    if (byte) {
        utf8 = rest;
    }
    return byte;
}

// Empty text gives an empty string, not nothing; one bad character anywhere refuses the whole
// text.
std::optional<std::string> FromUtf8(std::string_view utf8) {
    std::string bytes;
    while (!utf8.empty()) {
        const std::optional<unsigned char> byte = TakeUtf8Character(utf8);
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

}  // namespace CodePage1251
