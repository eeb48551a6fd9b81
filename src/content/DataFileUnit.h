#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentScanner.h"

// Reads the disc's content files: INI-style text in the disc's code page, read the way the
// Windows profile reader reads it. Every call opens its file afresh through the path resolver and
// keeps nothing afterwards, so a changed file is seen at once; a missing or unreadable file reads
// as one without sections. Bytes pass through unconverted.
namespace DataFileUnit {

// What the reads yield for a missing file, section or key. The pages compare against these, so a
// value written literally as either cannot be told from a missing key.
inline constexpr std::string_view kMissingString = "###ERR";
inline constexpr std::int32_t kMissingInteger = -12345;

std::string ReadDataString(const std::string& fileName, const std::string& section,
                           const std::string& key);

// The values of several keys of one section, in the order of the keys, each as ReadDataString
// reads it, in one pass over the file.
std::vector<std::string> ReadDataStrings(const std::string& fileName, std::string_view section,
                                         std::span<const std::string_view> keys);

// The value read by ReadDataString and parsed by ParseInteger, or kMissingInteger when the key is
// missing or not an integer.
std::int32_t ReadDataInteger(const std::string& fileName, const std::string& section,
                             const std::string& key);

// Empties names, then fills it with the file's section names as written, in file order.
void ReadDataSections(const std::string& fileName, std::vector<std::string>& names);

// Leading spaces, then either a hexadecimal form ("$", "x", "X", "0x" or "0X" and at most eight
// significant digits, read as a 32-bit two's-complement number) or a decimal one (an optional sign
// and digits within the range of a 32-bit integer), and nothing after it.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// Feeds a content file to a handler block by block, as every read above does; a name that leads to
// no regular file feeds nothing. For tools that need more of a file than one key at a time.
void ScanContentFile(const std::string& fileName, ContentScanner::Handler& handler);

}  // namespace DataFileUnit
