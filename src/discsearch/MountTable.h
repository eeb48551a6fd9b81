#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace DiscSearch {

// The mount points of a mount table in the kernel's format (/proc/self/mounts: one file system a
// line, its fields apart by blanks, and blanks, tabs, newlines and backslashes inside a field
// written as "\ooo" octal escapes), in the table's order, as the bytes of their paths.
std::vector<std::string> MountPoints(std::string_view table);

}  // namespace DiscSearch
