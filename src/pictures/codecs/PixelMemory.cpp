#include "pictures/codecs/PixelMemory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Codecs {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} * 1024 * 1024;

}  // namespace

void ReservePixels(std::vector<std::uint32_t>& pixels, std::size_t count) {
    pixels.reserve(count);
#if defined(MADV_HUGEPAGE)
    // Only whole huge pages inside the block can be backed by them; a hint
    // the system ignores changes nothing.
    const auto start = reinterpret_cast<std::uintptr_t>(pixels.data());
    const std::uintptr_t end = start + pixels.capacity() * sizeof(std::uint32_t);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = end & ~(kHugePage - 1);
    if (first < last) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)kHugePage;
#endif
}

}  // namespace Codecs
