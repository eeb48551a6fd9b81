/*
 * Checks CaseFold on Windows-1251 bytes. EqualsIgnoringCase must find each listed capital equal to
 * its small letter, and FoldCase must leave each small letter unchanged. Bytes that merely lie
 * 0x20 apart, letters of different pairs and strings of different length must not compare equal.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/CaseFold.h"

namespace {

TEST(CaseFoldTest, CapitalsMatchTheirSmallLetters) {
    // One pair from each end of the contiguous runs, and every Windows-1251 letter outside them.
    const std::vector<std::pair<unsigned char, unsigned char>> pairs = {
        {'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xDF, 0xFF}, {0x80, 0x90},
        {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
        {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8},
        {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
    };
    for (const auto& [capital, small] : pairs) {
        // Each byte goes into a one-character string because EqualsIgnoringCase compares strings.
        // Failures print the byte as a number, since bytes above 0x7F may not print.
        const std::string capitalText(1, static_cast<char>(capital));
        const std::string smallText(1, static_cast<char>(small));
        EXPECT_TRUE(CaseFold::EqualsIgnoringCase(capitalText, smallText)) << int{capital};
        EXPECT_EQ(CaseFold::FoldCase(static_cast<char>(small)), static_cast<char>(small))
            << int{small};
    }
}

TEST(CaseFoldTest, OtherBytesDoNotMatch) {
    // Bytes 0x20 apart that are not letters, and letters of different pairs.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"@", "`"},       {"[", "{"},        {"^", "~"},        {"\x80", "\xA0"},
        {"\x81", "\x90"}, {"\xA8", "\xC8"},  {"\xB9", "\x99"},  {"\xC0", "\xC1"},
        {"Main", "Mai"},  {"Main", "Mainn"}, {"Main", "Main "},
    };
    // These rows show folding is not a flip of bit 0x20 on every byte: 0x80 pairs with 0x90, not
    // with 0xA0. The last three rows show that neither an extra letter nor a trailing blank is
    // ignored.
    for (const auto& [a, b] : rows) {
        EXPECT_FALSE(CaseFold::EqualsIgnoringCase(a, b)) << a << " / " << b;
    }
}

}  // namespace
