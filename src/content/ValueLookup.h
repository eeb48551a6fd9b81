#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentScanner.h"

namespace DataFileUnit {

// A value is read up to this many bytes; the rest of a longer one is dropped.
inline constexpr std::size_t kMaxValueLength = 2047;

// Finds the values of some keys in one section, as the Windows profile reader finds each of them:
// names match without regard to letter case, and only the first section and the first key of a
// name count. A page reads all the keys of its section in one pass this way.
class ValueLookup final : public ContentScanner::Handler {
  public:
    // The names must outlive the lookup.
    ValueLookup(std::string_view section, std::span<const std::string_view> keys);

    // Each key's value, in the order of the keys, with its blanks and one enclosing pair of equal
    // quotation marks removed, or nothing when the section or the key is missing.
    const std::vector<std::optional<std::string>>& Values() const { return values_; }

    std::size_t SectionNameLimit() const override;
    void OnSection(const TrimmedField& name) override;
    std::optional<std::size_t> KeyNameLimit() const override;
    std::optional<std::size_t> OnKey(const TrimmedField& key) override;
    void OnValue(const TrimmedField& value) override;
    bool IsDone() const override;

  private:
    enum class Stage { SeekingSection, InSection, Done };

    std::string_view section_;
    std::span<const std::string_view> keys_;
    std::size_t longestKey_ = 0;
    Stage stage_ = Stage::SeekingSection;
    std::vector<std::optional<std::string>> values_;
    std::size_t found_ = 0;
    // The key whose value the scanner hands on next.
    std::size_t pending_ = 0;
};

}  // namespace DataFileUnit
