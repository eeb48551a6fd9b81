/*
 * Folds ASCII and Windows-1251 capitals to small letters through one 256-entry table built at
 * compile time, so FoldCase is a single lookup and EqualsIgnoringCase compares byte by byte
 * through it.
 */
#include "content/CaseFold.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace CaseFold {
namespace {

struct LetterPair {
    unsigned char capital;
    unsigned char small;
};

// The Windows-1251 letters outside the two contiguous runs of the Russian alphabet: the
// Serbian, Macedonian, Ukrainian and Belarusian letters and Yo.
constexpr LetterPair kScatteredPairs[] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};

// Starts as the identity, so any byte not listed folds to itself; the later loops overwrite only
// capitals, e.g. 'A' (0x41) becomes 0x61 and 0xC0 becomes 0xE0.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = static_cast<unsigned char>(byte);
    }
    for (unsigned char capital = 'A'; capital <= 'Z'; ++capital) {
        table[capital] = static_cast<unsigned char>(capital + ('a' - 'A'));
    }
    for (unsigned capital = 0xC0; capital <= 0xDF; ++capital) {
        table[capital] = static_cast<unsigned char>(capital + 0x20);
    }
    for (const LetterPair& pair : kScatteredPairs) {
        table[pair.capital] = pair.small;
    }
    return table;
}

constexpr std::array<unsigned char, 256> kFoldTable = MakeFoldTable();

}  // namespace

// The cast to unsigned char keeps bytes from 0x80 up from indexing with a negative value where
// char is signed.
char FoldCase(char c) {
    return static_cast<char>(kFoldTable[static_cast<unsigned char>(c)]);
}

// The four-iterator form returns false on differing lengths instead of reading past the shorter
// text; two empty texts are equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace CaseFold
