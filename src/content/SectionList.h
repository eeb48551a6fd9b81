#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "content/ContentScanner.h"

namespace DataFileUnit {

// The section names are listed as the Windows profile reader returns them into a buffer of this
// size: each name is followed by one byte and the list by one more.
inline constexpr std::size_t kSectionListBytes = 16384;

// Appends every section name, as written and in file order, while it fits the list's bytes. The
// name that crosses the limit is appended cut short, and the names after it are left out.
class SectionList final : public ContentScanner::Handler {
  public:
    // The list must outlive this object.
    explicit SectionList(std::vector<std::string>& names) : names_(names) {}

    std::size_t SectionNameLimit() const override;
    void OnSection(const TrimmedField& name) override;
    bool IsDone() const override { return isFull_; }

  private:
    std::vector<std::string>& names_;
    // The bytes the listed names take, each with the byte that follows it.
    std::size_t usedBytes_ = 0;
    bool isFull_ = false;
};

}  // namespace DataFileUnit
