#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Findings.h"

namespace DemoCdCheck {

// The shell reads content files, image lists and articles as Windows-1251 bytes; these report
// files an editor saved otherwise, with what a reader then sees.

// What a content file's encoding leaves of it for the shell to read.
enum class TContentText {
    Readable,
    // A byte-order mark hides the first section.
    FirstSectionLost,
    // UTF-16 or binary data: what the shell reads is no text the editor wrote.
    Garbled,
};

// A content file or image list saved in UTF-8 or UTF-16, with a byte-order mark, or that is no
// text at all: one finding for the file, at the line of the first text it spoils. What follows
// from it (values that show "###ERR", names no page reads) is this finding's to tell.
TContentText CheckContentEncoding(Findings& findings, const std::string& page,
                                  const std::string& file);

// An article that is a word processor's or another binary document, which the shell shows as a
// page of unreadable characters; true when it is one, so that it is not also reported as plain
// text.
bool CheckArticleIsDocument(Findings& findings, const Place& place,
                            std::span<const std::uint8_t> bytes);

// An article whose letters the shell reads as others: plain text in UTF-8, UTF-16 or with a
// byte-order mark, RTF holding raw UTF-8 or naming a code page the reader cannot decode.
void CheckArticleEncoding(Findings& findings, const Place& place,
                          std::span<const std::uint8_t> bytes, bool isRtf);

}  // namespace DemoCdCheck
