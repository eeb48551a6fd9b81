/*
 * Copies a content-file value and swaps each line-break marker for a carriage return, byte for
 * byte.
 */
#include "content/TextConversion.h"

#include <algorithm>

namespace TextConversion {

std::string ConvertLineBreaks(std::string_view text) {
    constexpr char kCarriageReturn = '\r';
    std::string converted(text);
    std::replace(converted.begin(), converted.end(), LineBreakMarker, kCarriageReturn);
    return converted;
}

}  // namespace TextConversion
