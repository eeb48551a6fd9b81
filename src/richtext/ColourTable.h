#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "richtext/RichTextDocument.h"

namespace RichText {

// The colours of \colortbl by index. Each entry ends with a semicolon; an entry without colour
// words, usually the first, stands for the automatic colour.
class ColourTable {
  public:
    // A new \colortbl replaces the entries of an earlier one.
    void Clear();
    void SetRed(std::uint8_t value);
    void SetGreen(std::uint8_t value);
    void SetBlue(std::uint8_t value);
    void EndEntry();
    // The end of the table's group: an entry whose semicolon is missing still counts.
    void EndTable();

    // The colour of an index; the automatic colour for an index outside the table.
    std::optional<Rgb> Find(int index) const;

  private:
    std::vector<std::optional<Rgb>> entries_;
    Rgb current_;
    bool started_ = false;
};

}  // namespace RichText
