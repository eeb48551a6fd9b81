// Runs the content-file scanner over arbitrary bytes, as when a picture or a video is named
// where a content file belongs, and checks the limits that the pages rely on. The text is also
// fed in two blocks, split at a point the input chooses, since files are read block by block and
// the answer must not depend on where a block ends.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentScanner.h"
#include "content/DataFileUnit.h"
#include "content/SectionList.h"
#include "content/ValueLookup.h"

namespace {

using DataFileUnit::ContentScanner;

struct WantedKey {
    const char* section;
    const char* key;
};

// Names from the menu file and an item page, in other letter cases than a file would use.
constexpr WantedKey kWantedKeys[] = {
    {"MAIN", "activemenuitem"},
    {"menu1", "CAPTION"},
    {"\xEC\xE5\xED\xFE", "\xC8\xCD\xD4\xCE"},
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void FeedInTwoBlocks(std::string_view text, std::size_t split, ContentScanner::Handler& handler) {
    ContentScanner scanner(handler);
    if (scanner.Feed(text.substr(0, split)) && scanner.Feed(text.substr(split))) {
        scanner.Finish();
    }
}

void LookUpKeys(std::string_view text, std::size_t split) {
    for (const WantedKey& wanted : kWantedKeys) {
        DataFileUnit::ValueLookup whole(wanted.section, wanted.key);
        DataFileUnit::ScanText(text, whole);
        DataFileUnit::ValueLookup inBlocks(wanted.section, wanted.key);
        FeedInTwoBlocks(text, split, inBlocks);
        Check(whole.Value() == inBlocks.Value());
        if (whole.Value()) {
            Check(whole.Value()->size() <= DataFileUnit::kMaxValueLength);
            DataFileUnit::ParseInteger(*whole.Value());
        }
    }
}

void ListSections(std::string_view text, std::size_t split) {
    std::vector<std::string> whole;
    DataFileUnit::SectionList wholeList(whole);
    DataFileUnit::ScanText(text, wholeList);
    std::vector<std::string> inBlocks;
    DataFileUnit::SectionList blockList(inBlocks);
    FeedInTwoBlocks(text, split, blockList);
    Check(whole == inBlocks);
    std::size_t listBytes = 1;
    for (const std::string& name : whole) {
        Check(!name.empty());
        listBytes += name.size() + 1;
    }
    Check(listBytes <= DataFileUnit::kSectionListBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = size == 0 ? 0 : data[0] * size / 256;
    LookUpKeys(text, split);
    ListSections(text, split);
    DataFileUnit::ParseInteger(text);
    return 0;
}
