#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace DataFileUnit {

// Spaces and tabs around names and values are not part of them.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// One field of a content-file line (a section name, a key name or a value) with the blanks at
// both ends removed. A line may be as long as the file, as when a video is named by mistake, so
// only the first bytes that the caller asks for are stored; the full length and the last byte are
// counted, which is all that the lookup rules need beyond the start of a field.
class TrimmedField {
  public:
    // Begins a new field that keeps at most keepLimit bytes.
    void Start(std::size_t keepLimit);
    void Add(char c);

    // The first bytes of the field, as many as were asked for.
    std::string_view Kept() const;
    // The length of the whole field, which may exceed what was kept.
    std::uint64_t Length() const { return length_; }
    bool IsCut() const { return length_ > Kept().size(); }
    // The field's last byte; only meaningful when the field is not empty.
    char Last() const { return last_; }

  private:
    std::string kept_;
    std::size_t keepLimit_ = 0;
    std::uint64_t length_ = 0;
    // Blanks after the last non-blank byte: they belong to the field only if more text follows.
    std::uint64_t pendingBlanks_ = 0;
    char last_ = '\0';
};

}  // namespace DataFileUnit
