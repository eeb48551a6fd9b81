#include "content/SectionList.h"

namespace DataFileUnit {
namespace {

// What the names may take: everything but the closing byte of the list.
constexpr std::size_t kNameBytes = kSectionListBytes - 1;

}  // namespace

std::size_t SectionList::SectionNameLimit() const {
    // Room for one more name and the byte after it; the list is full before this would go below
    // zero.
    return kNameBytes - usedBytes_ - 1;
}

void SectionList::OnSection(const TrimmedField& name) {
    // An empty name, as in "[]", could be neither shown in a list nor chosen from it, so it is not
    // listed. The same goes for a name cut to nothing at the limit.
    if (!name.Kept().empty()) {
        names_.emplace_back(name.Kept());
        usedBytes_ += name.Kept().size() + 1;
    }
    // A name cut to nothing fills nothing, yet every later name would be cut the same way.
    isFull_ = name.IsCut() || usedBytes_ == kNameBytes;
}

}  // namespace DataFileUnit
