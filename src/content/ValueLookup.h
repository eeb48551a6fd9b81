#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "content/ContentScanner.h"

namespace DataFileUnit {

// A value is read up to this many bytes; the rest of a longer one is dropped.
inline constexpr std::size_t kMaxValueLength = 2047;

// Finds one key's value in one section, as the Windows profile reader does: names match without
// regard to letter case, and only the first section and the first key of a name count.
class ValueLookup final : public ContentScanner::Handler {
  public:
    // Both names must outlive the lookup.
    ValueLookup(std::string_view section, std::string_view key) : section_(section), key_(key) {}

    // The value with its blanks and one enclosing pair of equal quotation marks removed, or
    // nothing when the section or the key is missing.
    const std::optional<std::string>& Value() const { return value_; }

    std::size_t SectionNameLimit() const override;
    void OnSection(const TrimmedField& name) override;
    std::optional<std::size_t> KeyNameLimit() const override;
    std::optional<std::size_t> OnKey(const TrimmedField& key) override;
    void OnValue(const TrimmedField& value) override;
    bool IsDone() const override { return stage_ == Stage::Done; }

  private:
    enum class Stage { SeekingSection, InSection, Done };

    std::string_view section_;
    std::string_view key_;
    Stage stage_ = Stage::SeekingSection;
    std::optional<std::string> value_;
};

}  // namespace DataFileUnit
