/*
 * Compares CodePage1251 with the C library's iconv table and checks its UTF-8 reader. The first
 * test walks all 256 bytes. It requires ToUnicode to agree with iconv and FromUnicode to give back
 * the same byte, with 0x98 as the one byte iconv leaves undefined. The second test reads UTF-8 one
 * character at a time through TakeUtf8Character and expects either the whole text in the code page
 * or nothing.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "content/CodePage1251.h"

namespace {

// The C library's own table, decoding one byte to UTF-32, or nothing where it has no character.
std::optional<char32_t> DecodeWithIconv(unsigned char byte) {
    // A new converter for each byte means no state from one byte's conversion carries into the
    // next. (iconv_t)-1 is how iconv_open reports failure.
    const iconv_t converter = iconv_open("UTF-32LE", "CP1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    char input = static_cast<char>(byte);
    unsigned char output[4] = {};
    char* in = &input;
    char* out = reinterpret_cast<char*>(output);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof output;
    // For a byte with no mapping, iconv returns (size_t)-1, which becomes nullopt below. The
    // converter is closed before that check, so both paths close it.
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    // UTF-32LE stores the lowest byte first, so the four bytes are joined low to high. For
    // example, 0x01 0x04 0x00 0x00 gives U+0401.
    return static_cast<char32_t>(output[0] | output[1] << 8 | output[2] << 16 | output[3] << 24);
}

TEST(CodePage1251Test, AgreesWithTheCLibraryBothWays) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::optional<char32_t> expected = DecodeWithIconv(static_cast<unsigned char>(byte));
        if (!expected) {
            // Undefined in the code page; Windows maps it to the C1 control of the same number.
            EXPECT_EQ(byte, 0x98u);
            EXPECT_EQ(CodePage1251::ToUnicode(0x98), u'\u0098');
            continue;
        }
        EXPECT_EQ(CodePage1251::ToUnicode(static_cast<unsigned char>(byte)), *expected) << byte;
        // With the line above, this makes the two functions inverse on each of the 255 bytes iconv
        // defines.
        EXPECT_EQ(CodePage1251::FromUnicode(*expected), byte) << byte;
    }
}

// The whole text in the code page, read a character at a time, or nothing where reading stops.
std::optional<std::string> FromUtf8(std::string_view utf8) {
    std::string text;
    while (!utf8.empty()) {
        // The loop ends only because TakeUtf8Character removes what it reads from the front of
        // utf8. A single nullopt discards the text read so far.
        const std::optional<unsigned char> byte = CodePage1251::TakeUtf8Character(utf8);
        if (!byte) {
            return std::nullopt;
        }
        text += static_cast<char>(*byte);
    }
    return text;
}

TEST(CodePage1251Test, ReadsOnlyWellFormedUtf8ItCanWrite) {
    const struct {
        const char* what;
        std::string utf8;
        std::optional<std::string> expected;
    } rows[] = {
        {"ASCII", "Setup.exe", "Setup.exe"},
        {"Cyrillic with yo", "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", "\xA8\xEB\xEA\xE0"},
        {"euro sign and numero", "\xE2\x82\xAC\xE2\x84\x96", "\x88\xB9"},
        {"empty", "", ""},
        {"a character outside the code page", "\xE4\xB8\xAD", std::nullopt},
        {"a character beyond the basic plane", "\xF0\x9F\x98\x80", std::nullopt},
        {"overlong slash", "\xC0\xAF", std::nullopt},
        {"surrogate", "\xED\xA0\x80", std::nullopt},
        {"cut short", "\xD0", std::nullopt},
        {"stray continuation byte", "\x80", std::nullopt},
        {"Windows-1251 bytes", "\xCF\xF0\xE8\xE2\xE5\xF2", std::nullopt},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
    };
    // For example, D0 81 decodes to U+0401, which the code page holds at 0xA8. E4 B8 AD is well
    // formed but has no byte in the code page, so its row expects nothing, as do overlong,
    // surrogate, truncated and out-of-range sequences.
    for (const auto& row : rows) {
        EXPECT_EQ(FromUtf8(row.utf8), row.expected) << row.what;
    }
}

}  // namespace
