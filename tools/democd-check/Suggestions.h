#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace DemoCdCheck {

// The candidate a name is a slip of the pen away from, ignoring letter case, to suggest to an
// editor: one edit (an insertion, a deletion, a replacement or a swap of neighbours) in a name of
// up to six letters, two in a longer one. Names are UTF-8; of equally near candidates the first in
// byte order is taken.
std::optional<std::string> NearestSpelling(const std::string& name,
                                           const std::vector<std::string>& candidates);
// The same within the edits given.
std::optional<std::string> NearestSpelling(const std::string& name,
                                           const std::vector<std::string>& candidates,
                                           std::size_t allowedEdits);

}  // namespace DemoCdCheck
