#pragma once

#include <array>
#include <cstdint>

namespace Assets {

// The program's version record. The fixed part numbers the file and the
// product alike; the product's text stops at the release and leaves out the
// build.
inline constexpr std::array<std::uint16_t, 4> kFileVersion{4, 0, 0, 113};
inline constexpr std::array<std::uint16_t, 4> kProductVersion = kFileVersion;
inline constexpr char kFileVersionText[] = "4.0.0.113";
inline constexpr char kProductVersionText[] = "4.0.0.0";
inline constexpr char kFileDescription[] = "DemoCD GUI";
inline constexpr char kProductName[] = "Zarvinex DemoCD";

// Gives the running application the record's product name and file version,
// and every window the program's icon. Needs the application object.
void ApplyApplicationMetadata();

}  // namespace Assets
