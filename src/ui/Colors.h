#pragma once

#include <QColor>
#include <cstdint>

namespace Ui {

// Colours are kept in the 0x00BBGGRR layout of the content files' world and
// compared as integers: hover state is read back from a control's colour, so a
// round trip through QColor must never be the source of truth.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNavy = 0x800000;

inline QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace Ui
