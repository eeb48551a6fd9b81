#pragma once

namespace Assets {

// The slot of the cursor table that holds the program's own mouse cursor,
// loaded from the disc at start-up; the windows' controls show it.
inline constexpr int kOwnCursor = 1;

}  // namespace Assets
