/*
 * Checks that ConvertLineBreaks turns each "|" into a carriage return, even when doubled or at
 * either end, and leaves other text, CR LF pairs and empty text unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/TextConversion.h"

namespace {

TEST(TextConversionTest, EveryMarkerBecomesACarriageReturn) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"", ""},           {"###ERR", "###ERR"}, {"a|b", "a\rb"},
        {"a||b", "a\r\rb"}, {"|a|", "\ra\r"},     {"a\r\nb|c", "a\r\nb\rc"},
    };
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(TextConversion::ConvertLineBreaks(text), expected) << text;
    }
}

}  // namespace
