#include "content/ValueLookup.h"

#include <algorithm>
#include <cstdint>

#include "content/CaseFold.h"

namespace DataFileUnit {
namespace {

// The name was kept up to the wanted name's length, so a longer one arrives cut and cannot match.
bool IsNamed(const TrimmedField& name, std::string_view wanted) {
    return !name.IsCut() && CaseFold::EqualsIgnoringCase(name.Kept(), wanted);
}

// Whether the whole trimmed value begins and ends with the same quotation mark. Its end may lie
// far beyond the bytes kept, which is why the field counts its last byte.
bool IsQuoted(const TrimmedField& value) {
    if (value.Length() < 2) {
        return false;
    }
    const char first = value.Kept().front();
    return (first == '"' || first == '\'') && value.Last() == first;
}

std::string FinishValue(const TrimmedField& value) {
    std::string_view text = value.Kept();
    std::uint64_t length = value.Length();
    if (IsQuoted(value)) {
        text.remove_prefix(1);
        length -= 2;
    }
    return std::string(
        text.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(length, kMaxValueLength))));
}

}  // namespace

ValueLookup::ValueLookup(std::string_view section, std::span<const std::string_view> keys)
    : section_(section), keys_(keys), values_(keys.size()) {
    for (const std::string_view key : keys) {
        longestKey_ = std::max(longestKey_, key.size());
    }
}

std::size_t ValueLookup::SectionNameLimit() const {
    return section_.size();
}

void ValueLookup::OnSection(const TrimmedField& name) {
    if (stage_ == Stage::InSection) {
        // The keys are looked for in the first section of the wanted name only; a later section
        // of the same name is never searched.
        stage_ = Stage::Done;
    } else if (IsNamed(name, section_)) {
        stage_ = Stage::InSection;
    }
}

std::optional<std::size_t> ValueLookup::KeyNameLimit() const {
    if (stage_ != Stage::InSection) {
        return std::nullopt;
    }
    return longestKey_;
}

// A key written again in the section is passed over: its first value stands.
std::optional<std::size_t> ValueLookup::OnKey(const TrimmedField& key) {
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        if (!values_[index] && IsNamed(key, keys_[index])) {
            pending_ = index;
            // One byte more than the longest value, for an opening quotation mark that is
            // removed.
            return kMaxValueLength + 1;
        }
    }
    return std::nullopt;
}

void ValueLookup::OnValue(const TrimmedField& value) {
    values_[pending_] = FinishValue(value);
    ++found_;
}

bool ValueLookup::IsDone() const {
    return stage_ == Stage::Done || found_ == keys_.size();
}

}  // namespace DataFileUnit
