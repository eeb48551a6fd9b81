#include "richtext/FontTable.h"

#include <utility>

namespace RichText {
namespace {

bool IsSpace(char16_t character) {
    return character == u' ';
}

// Writers put spaces between a font's words and its name, and some before the semicolon.
void TrimSpaces(std::u16string& name) {
    std::size_t end = name.size();
    while (end > 0 && IsSpace(name[end - 1])) {
        --end;
    }
    std::size_t start = 0;
    while (start < end && IsSpace(name[start])) {
        ++start;
    }
    name = name.substr(start, end - start);
}

}  // namespace

void FontTable::Begin(int number) {
    End();
    current_ = Font{};
    currentNumber_ = number;
}

void FontTable::End() {
    if (!current_) {
        return;
    }
    TrimSpaces(current_->name);
    fonts_.try_emplace(currentNumber_, std::move(*current_));
    current_.reset();
}

const Font* FontTable::Find(int number) const {
    const auto found = fonts_.find(number);
    return found == fonts_.end() ? nullptr : &found->second;
}

}  // namespace RichText
