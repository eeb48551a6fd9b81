/*
 * Checks how TextEncoding::Detect sorts text into UTF-8, UTF-8 with a byte-order mark, either
 * UTF-16 mark, or the disc's code page. Per the rows, only text that holds at least one
 * well-formed multi-byte sequence and no broken, overlong, surrogate or out-of-range one counts as
 * UTF-8; pure ASCII and empty text stay in the code page. The offset is the index of the first
 * non-ASCII byte for plain UTF-8 and zero in every other row, marks included.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/TextEncoding.h"

namespace {

using TextEncoding::TEncoding;

// Text of ASCII and the letters А to я, which Windows-1251 writes as the bytes C0 to FF.
std::string Cp1251(std::u16string_view text) {
    std::string bytes;
    for (const char16_t c : text) {
        // A fixed shift, so U+0410 ("А") gives 0xC0 and U+044F ("я") gives 0xFF; only ASCII and А
        // to я come out as their Windows-1251 bytes, so rows must keep to those.
        bytes += c < 0x80 ? static_cast<char>(c) : static_cast<char>(c - 0x410 + 0xC0);
    }
    return bytes;
}

TEST(TextEncoding, TellsUtf8AndByteOrderMarksFromTheDiscsCodePage) {
    struct Row {
        const char* what;
        std::string text;
        TEncoding encoding;
        std::size_t offset;
    };
    // Worked offset: "[Main]\r\n" is 8 bytes and "Title=" 6 more, so the first UTF-8 lead byte
    // sits at 14.
    const std::vector<Row> rows = {
        {"ASCII", "[Main]\r\nTitle=Game\r\n", TEncoding::DiscCodePage, 0},
        {"nothing", "", TEncoding::DiscCodePage, 0},
        {"Windows-1251 letters", Cp1251(u"[Игра]\r\nTitleA=Игра в снегу\r\n"),
         TEncoding::DiscCodePage, 0},
        // "Ру" in Windows-1251 is D0 F3: a lead byte and no continuation.
        {"a short Windows-1251 word", Cp1251(u"Ру"), TEncoding::DiscCodePage, 0},
        {"UTF-8 letters", "[Main]\r\nTitle=\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\r\n", TEncoding::Utf8,
         14},
        {"a three-byte character", "a\xE2\x84\x96", TEncoding::Utf8, 1},
        {"UTF-8 with a stray byte", "\xD0\x98\xC0", TEncoding::DiscCodePage, 0},
        {"an overlong form", "\xC0\xAF", TEncoding::DiscCodePage, 0},
        {"a surrogate", "\xED\xA0\x80", TEncoding::DiscCodePage, 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TEncoding::DiscCodePage, 0},
        {"a sequence cut at the end", "ab\xD0", TEncoding::DiscCodePage, 0},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF[Main]", TEncoding::Utf8WithBom, 0},
        {"a UTF-16 little-endian mark", std::string("\xFF\xFE[\0M\0", 6),
         TEncoding::Utf16LittleEndian, 0},
        {"a UTF-16 big-endian mark", std::string("\xFE\xFF\0[\0M", 6), TEncoding::Utf16BigEndian,
         0},
    };
    // Each row checks both fields, and the message names the row.
    for (const Row& row : rows) {
        const TextEncoding::Detected detected = TextEncoding::Detect(row.text);
        EXPECT_EQ(detected.encoding, row.encoding) << row.what;
        EXPECT_EQ(detected.offset, row.offset) << row.what;
    }
}

}  // namespace
