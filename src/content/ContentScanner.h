#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "content/TrimmedField.h"

namespace DataFileUnit {

// Splits content-file text into section lines and key lines in one pass. The text may arrive in
// blocks of any size, so a file is read block by block and never held whole, and the same scanner
// serves text held in memory. The handler says which fields it needs; every other part of a line
// is passed over without being stored.
//
// A line ends at CR LF, LF or a lone CR. A line whose first non-blank byte is "[" is a section
// line: its name runs to the first "]" or the line end, and the rest is ignored. A line whose first
// non-blank byte is ";" is a comment. Any other line is a key line if it holds "=", and is skipped
// if it does not.
class ContentScanner {
  public:
    class Handler {
      public:
        virtual ~Handler() = default;

        // How many bytes of the next section name to keep; a longer name arrives cut.
        virtual std::size_t SectionNameLimit() const = 0;
        virtual void OnSection(const TrimmedField& name) = 0;

        // How many bytes of the next key name to keep, or nothing to pass over key lines.
        virtual std::optional<std::size_t> KeyNameLimit() const { return std::nullopt; }
        // How many bytes of this key's value to keep, or nothing to pass over the value.
        virtual std::optional<std::size_t> OnKey(const TrimmedField& /*key*/) {
            return std::nullopt;
        }
        virtual void OnValue(const TrimmedField& /*value*/) {}

        // True once the handler has its answer, so that the rest of the text need not be read.
        virtual bool IsDone() const = 0;

      protected:
        // The number, from 1, of the line the field handed on lies in: tools
        // point editors at it.
        std::size_t Line() const { return line_; }

      private:
        friend class ContentScanner;
        std::size_t line_ = 1;
    };

    explicit ContentScanner(Handler& handler) : handler_(handler) {}

    // Returns false once the handler needs no more text.
    bool Feed(std::string_view text);
    // The text need not end with a line break: its end also ends the last line.
    void Finish();

  private:
    enum class State { LineStart, SectionName, KeyName, Value, SkipLine };

    void Take(char c);
    void TakeAtLineStart(char c);
    void TakeInSectionName(char c);
    void TakeInKeyName(char c);
    void TakeInValue(char c);
    void StartKeyLine(char c);

    Handler& handler_;
    State state_ = State::LineStart;
    // CR LF ends one line, as do a lone CR and a lone LF.
    bool afterCr_ = false;
    TrimmedField field_;
};

// Scans text held whole in memory.
void ScanText(std::string_view text, ContentScanner::Handler& handler);

}  // namespace DataFileUnit
