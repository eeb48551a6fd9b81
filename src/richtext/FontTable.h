#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace RichText {

struct Font {
    std::u16string name;
    // \fcharset, when the entry gives one.
    std::optional<int> charSet;
    // \cpg, when the entry gives one; it overrides the character set's code page.
    std::optional<int> codePage;
};

// The fonts of \fonttbl by number. An entry is read in pieces: \fN starts it, its words and name
// fill it, and a semicolon or the end of its group ends it.
class FontTable {
  public:
    void Begin(int number);
    // The entry being read, or nothing between entries.
    Font* Current() { return current_ ? &*current_ : nullptr; }
    const Font* Current() const { return current_ ? &*current_ : nullptr; }
    // Ends the entry being read, if any. The first entry of a number wins, as it does for a
    // reader that looks fonts up in the order of the table.
    void End();

    const Font* Find(int number) const;

  private:
    std::unordered_map<int, Font> fonts_;
    std::optional<Font> current_;
    int currentNumber_ = 0;
};

}  // namespace RichText
