#pragma once

#include "ui/Colors.h"

namespace Assets {

// No label keeps a hover flag: a caption counts as lit while its font colour
// equals its highlight colour, and the resets compare against these values.
// They must therefore be exact, differ from white and black, and never come
// back from a round trip through QColor.
inline constexpr Ui::TColor HighlightColor = 54005;  // 0x00D2F5: gold
inline constexpr Ui::TColor BoxColor = 6645093;      // 0x656565: grey

}  // namespace Assets
