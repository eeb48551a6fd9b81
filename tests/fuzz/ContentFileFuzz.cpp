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
#include "disc/DiscPages.h"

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

std::optional<std::string> LookUpOne(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const std::string_view keys[] = {key};
    DataFileUnit::ValueLookup lookup(section, keys);
    DataFileUnit::ScanText(text, lookup);
    return lookup.Values().front();
}

void LookUpKeys(std::string_view text, std::size_t split) {
    for (const WantedKey& wanted : kWantedKeys) {
        const std::string_view keys[] = {wanted.key};
        DataFileUnit::ValueLookup whole(wanted.section, keys);
        DataFileUnit::ScanText(text, whole);
        DataFileUnit::ValueLookup inBlocks(wanted.section, keys);
        FeedInTwoBlocks(text, split, inBlocks);
        Check(whole.Values() == inBlocks.Values());
        if (const std::optional<std::string>& value = whole.Values().front()) {
            Check(value->size() <= DataFileUnit::kMaxValueLength);
            DataFileUnit::ParseInteger(*value);
        }
    }
}

// All the keys of a section read in one pass give what each key read alone gives.
void LookUpSection(std::string_view text, std::size_t split) {
    const std::span<const std::string_view> keys =
        DiscPages::KeysRead(DiscPages::TSection::ListEntry);
    const std::string_view section = "menu1";
    DataFileUnit::ValueLookup together(section, keys);
    FeedInTwoBlocks(text, split, together);
    for (std::size_t index = 0; index < keys.size(); ++index) {
        Check(together.Values()[index] == LookUpOne(text, section, keys[index]));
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
    LookUpSection(text, split);
    ListSections(text, split);
    DataFileUnit::ParseInteger(text);
    return 0;
}
