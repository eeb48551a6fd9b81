#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ContentScanner.h"
#include "content/SectionList.h"
#include "content/ValueLookup.h"

namespace {

using DataFileUnit::ContentScanner;

void FeedInBlocks(std::string_view text, std::size_t blockSize, ContentScanner::Handler& handler) {
    ContentScanner scanner(handler);
    for (std::size_t start = 0; start < text.size(); start += blockSize) {
        if (!scanner.Feed(text.substr(start, blockSize))) {
            return;
        }
    }
    scanner.Finish();
}

// Files are read in blocks, so every line part must survive a block boundary at any byte,
// including one between the CR and the LF of a line end.
TEST(ContentScannerTest, BlockBoundariesChangeNothing) {
    const std::string text =
        "[Main]\r\n Key = \"quoted value\" \r\n;Skip=1\r\n[ Next ]\rA=1\nB\r\n[Last";
    struct Lookup {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    };
    const std::vector<Lookup> lookups = {
        {"main", "key", "quoted value"},
        {"Next", "A", "1"},
        {"Next", "B", std::nullopt},
    };
    for (std::size_t blockSize = 1; blockSize <= text.size(); ++blockSize) {
        SCOPED_TRACE(blockSize);
        for (const Lookup& lookup : lookups) {
            const std::string_view keys[] = {lookup.key};
            DataFileUnit::ValueLookup handler(lookup.section, keys);
            FeedInBlocks(text, blockSize, handler);
            EXPECT_EQ(handler.Values().front(), lookup.expected)
                << lookup.section << '/' << lookup.key;
        }
        std::vector<std::string> names;
        DataFileUnit::SectionList list(names);
        FeedInBlocks(text, blockSize, list);
        EXPECT_EQ(names, (std::vector<std::string>{"Main", "Next", "Last"}));
    }
}

TEST(ContentScannerTest, StopsOnceTheValueIsFound) {
    const std::string_view keys[] = {"Key", "Other"};
    DataFileUnit::ValueLookup handler("Main", keys);
    ContentScanner scanner(handler);
    EXPECT_TRUE(scanner.Feed("[Main]\r\nKey=v"));
    EXPECT_TRUE(scanner.Feed("\r\nother = w"));
    EXPECT_FALSE(scanner.Feed("\r\n[Next]\r\n"));
    EXPECT_EQ(handler.Values(), (std::vector<std::optional<std::string>>{"v", "w"}));
}

}  // namespace

// Where each section and key stands, for tools that point editors at a line.
class LineRecorder final : public ContentScanner::Handler {
  public:
    std::vector<std::pair<std::string, std::size_t>> seen;

    std::size_t SectionNameLimit() const override { return 64; }
    void OnSection(const DataFileUnit::TrimmedField& name) override {
        std::string shown = "[";
        shown.append(name.Kept()).append("]");
        seen.emplace_back(shown, Line());
    }
    std::optional<std::size_t> KeyNameLimit() const override { return 64; }
    std::optional<std::size_t> OnKey(const DataFileUnit::TrimmedField& key) override {
        seen.emplace_back(std::string(key.Kept()), Line());
        return std::nullopt;
    }
    bool IsDone() const override { return false; }
};

// CR LF, a lone CR and a lone LF each end one line, also when a block ends
// between the CR and the LF; comments, blank lines and skipped lines count too.
TEST(ContentScannerTest, CountsLinesAtEveryKindOfLineEnd) {
    const std::string text = "[A]\r\nK=1\r\n;c\r\n\r\n[B]\rL=2\nno key\r\n[C\r\nM=3";
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"[A]", 1}, {"K", 2}, {"[B]", 5}, {"L", 6}, {"[C]", 8}, {"M", 9}};
    for (std::size_t blockSize = 1; blockSize <= text.size(); ++blockSize) {
        SCOPED_TRACE(blockSize);
        LineRecorder recorder;
        FeedInBlocks(text, blockSize, recorder);
        EXPECT_EQ(recorder.seen, expected);
    }
}
