#pragma once

#include <string>

#include "ui/TCursorImage.h"

namespace Pictures {

// Loads the program's mouse cursor from a static cursor file (.cur) or an animated one (.ani),
// whatever its name: static, the image closest to the system cursor size with the most colours;
// animated, one frame per step in playing order. The cursor table takes the result as it is, and
// a cursor that cannot be loaded leaves the standard arrow in its place, so every failure (a
// missing, oversized or damaged file, or an icon file, which is no cursor) gives an empty handle
// and nothing else.
Ui::TCursorHandle LoadCursorFromFile(const std::string& fileName);

}  // namespace Pictures
