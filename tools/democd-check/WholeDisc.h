#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace DemoCdCheck {

// A name that starts with a drive letter ("C:\", "D:"), a network share
// ("\\server") or a separator: it does not lie on the disc, whose names the
// shell takes from the disc's root.
bool IsAbsoluteName(std::string_view name);
// Whether the name's ".." parts climb above the folder it starts from.
bool ClimbsOut(std::string_view name);
// An absolute name, or one that climbs out of the disc's root.
bool LeadsOffDisc(std::string_view name);

}  // namespace DemoCdCheck
