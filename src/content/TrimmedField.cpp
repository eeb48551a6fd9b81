#include "content/TrimmedField.h"

#include <algorithm>

namespace DataFileUnit {

void TrimmedField::Start(std::size_t keepLimit) {
    kept_.clear();
    keepLimit_ = keepLimit;
    length_ = 0;
    pendingBlanks_ = 0;
    last_ = '\0';
}

void TrimmedField::Add(char c) {
    if (IsBlank(c)) {
        if (length_ == 0) {
            return;
        }
        ++pendingBlanks_;
    } else {
        length_ += pendingBlanks_ + 1;
        pendingBlanks_ = 0;
        last_ = c;
    }
    // Pending blanks are stored too, since they count when text follows them; Kept() leaves out
    // any that end the field.
    if (kept_.size() < keepLimit_) {
        kept_.push_back(c);
    }
}

std::string_view TrimmedField::Kept() const {
    const std::size_t trimmedSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(kept_.size(), length_));
    return std::string_view(kept_).substr(0, trimmedSize);
}

}  // namespace DataFileUnit
