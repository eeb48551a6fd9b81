#pragma once

#include <ostream>
#include <string>

namespace DemoCdCheck {

// Checks one picture file as the shell would load and draw it; returns the
// exit status.
int CheckPicture(const std::string& fileName, const std::string& outDir, std::ostream& out);

}  // namespace DemoCdCheck
