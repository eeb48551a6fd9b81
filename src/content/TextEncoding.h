#pragma once

#include <cstddef>
#include <string_view>

// The shell reads every text of a disc as Windows-1251 bytes. A text saved by an editor set to
// UTF-8 or UTF-16 reads as other letters, or as nothing: these tell such a text from the disc's
// own, for the editors' tools.
namespace TextEncoding {

enum class TEncoding {
    // Windows-1251, or ASCII only, as the shell reads it.
    DiscCodePage,
    // Well-formed UTF-8 holding at least one character beyond ASCII.
    Utf8,
    Utf8WithBom,
    Utf16LittleEndian,
    Utf16BigEndian,
};

struct Detected {
    TEncoding encoding = TEncoding::DiscCodePage;
    // The offset of the first byte that reads other than meant: the byte-order mark, or the
    // first byte of the first UTF-8 sequence beyond ASCII.
    std::size_t offset = 0;
};

// Windows-1251 text with letters is almost never well-formed UTF-8 (its lower-case letters are
// bytes UTF-8 uses only as continuations), so only a whole text that is well-formed UTF-8 counts
// as UTF-8, and a text that is ASCII alone reads alike in both.
Detected Detect(std::string_view text);

// The length of the well-formed UTF-8 sequence at the start of text (1 for ASCII), or 0 when
// text does not start with one.
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace TextEncoding
