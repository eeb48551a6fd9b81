/*
 * Checks Codecs::PixelBudget, whose Spend(width, height) says whether one more image may be
 * decoded. Each row spends its images in order on one budget and compares only the last answer.
 * The rows pin a limit of 2^25 on each side, a running total of 16384 × 4096 = 67,108,864 pixels
 * shared by all images of one budget, refusal of zero or negative sizes, and that a refused image
 * leaves the total untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "pictures/codecs/PixelBudget.h"

namespace {

TEST(PixelBudget, RefusesImagesBeyondTheLimitsAloneOrTogether) {
    using Size = std::pair<std::int64_t, std::int64_t>;
    struct Row {
        const char* name;
        std::vector<Size> images;
        // Whether the last image is still allowed.
        bool lastAllowed;
    };
    // 2^25 = 33,554,432. Each side is checked on its own, so {kSide, 1} passes while {1, kSide +
    // 1} fails, though it holds far fewer pixels than the total allows.
    constexpr std::int64_t kSide = std::int64_t{1} << 25;
    const std::vector<Row> rows = {
        // A side as long as Qt draws, far beyond any screen, costs little memory.
        {"longest side", {{kSide, 1}}, true},
        {"longest side across", {{1, kSide}}, true},
        {"one pixel longer", {{1, kSide + 1}}, false},
        {"a wide strip", {{16385, 10}}, true},
        {"all the pixels in one image", {{16384, 4096}}, true},
        {"one row more", {{16384, 4097}}, false},
        {"no pixels", {{0, 5}}, false},
        {"negative size", {{-4, -4}}, false},
        {"what is left after other images", {{8192, 4096}, {8192, 4095}, {8192, 1}}, true},
        {"more than is left", {{8192, 4096}, {8192, 4096}, {1, 1}}, false},
        {"a refused image spends nothing", {{16384, 4097}, {16384, 4096}}, true},
    };
    for (const Row& row : rows) {
        // A new budget for each row keeps one row's spending out of the next.
        Codecs::PixelBudget budget;
        bool allowed = false;
        // Earlier answers count only through what they spent. For example, 8192 × 4096 plus 8192 ×
        // 4095 is 67,100,672, which leaves exactly 8192 pixels, so 8192 × 1 still fits.
        for (const auto& [width, height] : row.images) {
            allowed = budget.Spend(width, height);
        }
        EXPECT_EQ(allowed, row.lastAllowed) << row.name;
    }
}

}  // namespace
