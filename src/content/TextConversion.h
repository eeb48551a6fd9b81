#pragma once

#include <string>
#include <string_view>

namespace TextConversion {

// A content-file value is one line, so a text shown on several lines marks its breaks with this.
inline constexpr char LineBreakMarker = '|';

// Every marker becomes a lone carriage return, the line break that the text labels honour;
// the result has the same length as the argument.
std::string ConvertLineBreaks(std::string_view text);

}  // namespace TextConversion
