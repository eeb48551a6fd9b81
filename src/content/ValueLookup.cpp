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

std::size_t ValueLookup::SectionNameLimit() const {
    return section_.size();
}

void ValueLookup::OnSection(const TrimmedField& name) {
    if (stage_ == Stage::InSection) {
        // The key is looked for in the first section of the wanted name only; a later section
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
    return key_.size();
}

std::optional<std::size_t> ValueLookup::OnKey(const TrimmedField& key) {
    if (!IsNamed(key, key_)) {
        return std::nullopt;
    }
    // One byte more than the longest value, for an opening quotation mark that is removed.
    return kMaxValueLength + 1;
}

void ValueLookup::OnValue(const TrimmedField& value) {
    value_ = FinishValue(value);
    stage_ = Stage::Done;
}

}  // namespace DataFileUnit
