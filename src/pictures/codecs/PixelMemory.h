#pragma once

#include <cstddef>
#include <vector>

namespace Codecs {

// Asks the system to back the block with huge pages, as far as it spans whole ones; a hint the
// system ignores changes nothing.
void AdviseHugePages(const void* data, std::size_t bytes);

// Reserves room for count values without touching it. A large picture's
// memory is then backed by huge pages where the system offers them: filling
// fresh memory costs one fault per page, which for a screenshot of some
// megapixels can take longer than decoding it. The readers get their pixels
// here, and the benchmarks the buffers of their baselines, so that both pay
// the same for memory.
template <typename Value>
void ReservePixels(std::vector<Value>& values, std::size_t count) {
    values.reserve(count);
    AdviseHugePages(values.data(), values.capacity() * sizeof(Value));
}

}  // namespace Codecs
