/*
 * Pulls the mount points out of a kernel-format mount table: MountPoints splits it into lines,
 * SecondField picks each line's second field, and Unescaped turns its octal escapes back into
 * bytes.
 */
#include "discsearch/MountTable.h"

namespace DiscSearch {
namespace {

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

std::string Unescaped(std::string_view field) {
    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits is an escape, e.g. "\040" gives
        // (0<<6)|(4<<3)|0 = 32; any other backslash is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
            IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
            bytes += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                       (field[i + 3] - '0'));
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    return bytes;
}

// The second field of a line, or nothing when the line has fewer than two.
std::string_view SecondField(std::string_view line) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t firstStart = line.find_first_not_of(kBlanks);
    if (firstStart == std::string_view::npos) {
        return {};
    }
    const std::size_t firstEnd = line.find_first_of(kBlanks, firstStart);
    if (firstEnd == std::string_view::npos) {
        return {};
    }
    const std::size_t start = line.find_first_not_of(kBlanks, firstEnd);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = line.find_first_of(kBlanks, start);
    // E.g. "  dev /mnt/x ext4" gives "/mnt/x"; a field that ends the line runs to its end.
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

std::vector<std::string> MountPoints(std::string_view table) {
    std::vector<std::string> points;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        // The last line counts even without a trailing newline; lines with fewer than two fields
        // add nothing.
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        const std::string_view field = SecondField(line);
        if (!field.empty()) {
            points.push_back(Unescaped(field));
        }
    }
    return points;
}

}  // namespace DiscSearch
