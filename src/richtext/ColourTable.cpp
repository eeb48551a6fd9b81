/*
 * Collects \colortbl entries: the Set calls fill the entry being read and mark it started,
 * EndEntry stores it, or nothing for an entry with no colour words, and EndTable keeps a last
 * entry whose semicolon never came.
 */
#include "richtext/ColourTable.h"

namespace RichText {

void ColourTable::Clear() {
    entries_.clear();
    current_ = {};
    started_ = false;
}

void ColourTable::SetRed(std::uint8_t value) {
    current_.red = value;
    started_ = true;
}

void ColourTable::SetGreen(std::uint8_t value) {
    current_.green = value;
    started_ = true;
}

void ColourTable::SetBlue(std::uint8_t value) {
    current_.blue = value;
    started_ = true;
}

void ColourTable::EndEntry() {
    entries_.push_back(started_ ? std::optional<Rgb>(current_) : std::nullopt);
    current_ = {};
    started_ = false;
}

void ColourTable::EndTable() {
    if (started_) {
        EndEntry();
    }
}

std::optional<Rgb> ColourTable::Find(int index) const {
    // A negative index is outside the table just as one past the end is.
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
        return std::nullopt;
    }
    return entries_[static_cast<std::size_t>(index)];
}

}  // namespace RichText
