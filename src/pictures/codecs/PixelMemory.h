#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Codecs {

// Reserves room for count pixels without touching it. A large picture's
// memory is then backed by huge pages where the system offers them: filling
// fresh memory costs one fault per page, which for a screenshot of some
// megapixels can take longer than decoding it.
void ReservePixels(std::vector<std::uint32_t>& pixels, std::size_t count);

}  // namespace Codecs
