#include "content/DataFileUnit.h"

#include <charconv>
#include <memory>
#include <span>
#include <system_error>

#include "content/ContentScanner.h"
#include "content/DiscFile.h"
#include "content/SectionList.h"
#include "content/ValueLookup.h"

namespace DataFileUnit {
namespace {

// Large enough that a content file is read in one go, small enough to hold for any file.
constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

// Stops as soon as the handler has its answer, so that a huge file named by mistake costs neither
// memory nor, mostly, time.
void ScanContentFile(const std::string& fileName, ContentScanner::Handler& handler) {
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    if (!file) {
        return;
    }
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
    ContentScanner scanner(handler);
    // A read error ends the text like the end of the file does.
    while (const std::size_t count = file->Read(std::span(block.get(), kBlockSize))) {
        if (!scanner.Feed(std::string_view(block.get(), count))) {
            return;
        }
    }
    scanner.Finish();
}

namespace {

std::optional<std::string> LookUp(const std::string& fileName, const std::string& section,
                                  const std::string& key) {
    const std::string_view keys[] = {key};
    ValueLookup lookup(section, keys);
    ScanContentFile(fileName, lookup);
    return lookup.Values().front();
}

// The digits after a hexadecimal prefix, or nothing when the text has no such prefix.
std::optional<std::string_view> HexDigits(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return text.substr(2);
    }
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return text.substr(1);
    }
    return std::nullopt;
}

// Parses the whole text as an unsigned number; a sign, a blank or any other byte fails it.
template <typename Number>
std::optional<Number> ParseDigits(std::string_view digits, int base) {
    Number number{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number, base);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
    // Out of range of 32 bits means more than eight significant digits.
    const std::optional<std::uint32_t> bits = ParseDigits<std::uint32_t>(digits, 16);
    if (!bits) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*bits);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    const bool isNegative = text.starts_with('-');
    if (isNegative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    constexpr std::uint32_t kLargestPositive = 2'147'483'647;
    const std::optional<std::uint32_t> magnitude = ParseDigits<std::uint32_t>(text, 10);
    if (!magnitude || *magnitude > kLargestPositive + (isNegative ? 1U : 0U)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(isNegative ? 0U - *magnitude : *magnitude);
}

}  // namespace

std::string ReadDataString(const std::string& fileName, const std::string& section,
                           const std::string& key) {
    return LookUp(fileName, section, key).value_or(std::string(kMissingString));
}

std::vector<std::string> ReadDataStrings(const std::string& fileName, std::string_view section,
                                         std::span<const std::string_view> keys) {
    ValueLookup lookup(section, keys);
    ScanContentFile(fileName, lookup);
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const std::optional<std::string>& value : lookup.Values()) {
        values.push_back(value.value_or(std::string(kMissingString)));
    }
    return values;
}

std::int32_t ReadDataInteger(const std::string& fileName, const std::string& section,
                             const std::string& key) {
    // A missing key reads as the empty text, which is not an integer.
    return ParseInteger(LookUp(fileName, section, key).value_or(std::string()))
        .value_or(kMissingInteger);
}

void ReadDataSections(const std::string& fileName, std::vector<std::string>& names) {
    names.clear();
    SectionList list(names);
    ScanContentFile(fileName, list);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);
    if (const std::optional<std::string_view> digits = HexDigits(text)) {
        return ParseHex(*digits);
    }
    return ParseDecimal(text);
}

}  // namespace DataFileUnit
