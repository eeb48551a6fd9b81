/*
 * Runs a byte-at-a-time state machine whose state, CR flag and gathered field persist between Feed
 * calls, so a line may span blocks. Each state's method decides when a field goes to the handler
 * and which state follows; Take also advances the handler's line count, and Finish closes the last
 * line.
 */
#include "content/ContentScanner.h"

#include <algorithm>

namespace DataFileUnit {
namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

bool ContentScanner::Feed(std::string_view text) {
    auto next = text.begin();
    while (next != text.end() && !handler_.IsDone()) {
        if (state_ == State::SkipLine) {
            // Skipped lines jump straight to their line end; if the block ends first, the state
            // stays SkipLine for the next block.
            next = std::find_if(next, text.end(), IsLineEnd);
            if (next == text.end()) {
                break;
            }
        }
        Take(*next);
        ++next;
    }
    return !handler_.IsDone();
}

void ContentScanner::Finish() {
    if (!handler_.IsDone()) {
        // A closing LF ends an unfinished line; after a trailing CR it counts as that CR's LF, and
        // at line start it is ignored.
        Take('\n');
    }
}

void ContentScanner::Take(char c) {
    switch (state_) {
        case State::LineStart:
            TakeAtLineStart(c);
            break;
        case State::SectionName:
            TakeInSectionName(c);
            break;
        case State::KeyName:
            TakeInKeyName(c);
            break;
        case State::Value:
            TakeInValue(c);
            break;
        case State::SkipLine:
            if (IsLineEnd(c)) {
                state_ = State::LineStart;
            }
            break;
    }
    // Counted after the byte is taken, so that a field ended by its line end
    // is handed on with its own line's number.
    if (IsLineEnd(c) && !(c == '\n' && afterCr_)) {
        ++handler_.line_;
    }
    afterCr_ = c == '\r';
}

void ContentScanner::TakeAtLineStart(char c) {
    if (IsLineEnd(c) || IsBlank(c)) {
        return;
    }
    if (c == '[') {
        field_.Start(handler_.SectionNameLimit());
        state_ = State::SectionName;
    } else if (c == ';') {
        state_ = State::SkipLine;
    } else {
        StartKeyLine(c);
    }
}

void ContentScanner::StartKeyLine(char c) {
    const std::optional<std::size_t> limit = handler_.KeyNameLimit();
    if (!limit) {
        state_ = State::SkipLine;
        return;
    }
    field_.Start(*limit);
    state_ = State::KeyName;
    // The first byte may already be the "=" of an empty key name.
    TakeInKeyName(c);
}

void ContentScanner::TakeInSectionName(char c) {
    if (c == ']' || IsLineEnd(c)) {
        handler_.OnSection(field_);
        // An empty "[]" still reaches OnSection; after "]" the rest of the line is skipped.
        state_ = IsLineEnd(c) ? State::LineStart : State::SkipLine;
    } else {
        field_.Add(c);
    }
}

void ContentScanner::TakeInKeyName(char c) {
    // A key line that ends without "=" is dropped without telling the handler.
    if (IsLineEnd(c)) {
        state_ = State::LineStart;
    } else if (c == '=') {
        const std::optional<std::size_t> limit = handler_.OnKey(field_);
        if (limit) {
            field_.Start(*limit);
            state_ = State::Value;
        } else {
            state_ = State::SkipLine;
        }
    } else {
        field_.Add(c);
    }
}

void ContentScanner::TakeInValue(char c) {
    // Only the line end ends a value, so "=" and "]" inside it are kept.
    if (IsLineEnd(c)) {
        handler_.OnValue(field_);
        state_ = State::LineStart;
    } else {
        field_.Add(c);
    }
}

void ScanText(std::string_view text, ContentScanner::Handler& handler) {
    ContentScanner scanner(handler);
    scanner.Feed(text);
    scanner.Finish();
}

}  // namespace DataFileUnit
