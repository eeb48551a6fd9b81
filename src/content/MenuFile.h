#pragma once

#include <string>
#include <string_view>

#include "content/DataFileUnit.h"

// The main menu's definition on a disc and the rule that decides which of its entries show: the
// menu reads it so, and the disc search and the checker judge a disc by the same.
namespace MenuFile {

inline constexpr char kName[] = "data\\menus.d";
inline constexpr int kEntries = 10;

inline std::string Section(int entry) {
    return "Menu" + std::to_string(entry);
}

// An entry shows when both its caption and its action are read. The comparisons are exact, so a
// value written as "###ERR" hides the entry as a missing key does.
inline bool Shown(std::string_view caption, std::string_view action) {
    return caption != DataFileUnit::kMissingString && action != DataFileUnit::kMissingString;
}

}  // namespace MenuFile
