#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace DemoCdCheck {

// A name that starts with a drive letter ("C:\", "D:"), a network share
// ("\\server") or a separator: it does not lie on the disc, whose names the
// shell takes from the disc's root.
bool IsAbsoluteName(std::string_view name);

}  // namespace DemoCdCheck
