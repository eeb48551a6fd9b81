#pragma once

#include <string_view>

// Discs are authored on Windows, which compares section names, key names and file names without
// regard to letter case in the disc's code page, Windows-1251. Both the content-file reader and
// the path resolver compare names this way, so they share these functions.
namespace CaseFold {

// The small letter for a capital ASCII or Windows-1251 letter; any other byte is returned as it is.
char FoldCase(char c);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace CaseFold
