/*
 * Reads each page's values through DataFileUnit. A page struct lists its Value fields through
 * Values(); ReadValues takes the keys from that list and fills every field from one read of the
 * section, so the keys read and the fields filled cannot drift apart. KeysRead builds the key list
 * of each section kind once, from the same Values() lists, indexed in TSection's order. List pages
 * and galleries take their entries from section names, and the start entry and the list columns
 * are bounded here.
 */
#include "disc/DiscPages.h"

#include <algorithm>

namespace DiscPages {
namespace {

// Reads the values' keys in one pass over the section.
template <std::size_t N>
void ReadValues(const std::string& file, std::string_view section,
                const std::array<Value*, N>& values) {
    // Keys follow the order of values, so the loop below needs one text per key, in key order.
    std::array<std::string_view, N> keys;
    std::transform(values.begin(), values.end(), keys.begin(),
                   [](const Value* value) { return value->key; });
    std::vector<std::string> texts = DataFileUnit::ReadDataStrings(file, section, keys);
    for (std::size_t index = 0; index < N; ++index) {
        values[index]->text = std::move(texts[index]);
    }
}

// Section is taken by value because Values() is not const. The keys outlive this copy, since they
// view the string literals of the members' initialisers.
template <typename Section>
std::vector<std::string_view> KeysOf(Section section) {
    std::vector<std::string_view> keys;
    for (const Value* value : section.Values()) {
        keys.push_back(value->key);
    }
    return keys;
}

// A list file's entry sections hold an item page's keys or a command's.
std::vector<std::string_view> ListEntryKeys() {
    // The entry's keys come first, then the item keys not among them; ActionA and ActionB belong
    // to both and are listed once.
    std::vector<std::string_view> keys = KeysOf(ListEntry{});
    for (const std::string_view key : KeysOf(Item{})) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace

std::span<const std::string_view> KeysRead(TSection kind) {
    // Built on the first call. The order must match TSection's enumerators, since the kind's value
    // is the index: TSection::ListEntry is 4.
    static const std::array<std::vector<std::string_view>, 6> kKeys = {
        KeysOf(MenuSettings{}), KeysOf(MenuEntry{}), KeysOf(AboutPage{}),
        KeysOf(ListPage{}),     ListEntryKeys(),     KeysOf(Item{})};
    return kKeys[static_cast<std::size_t>(kind)];
}

// MenuSection(3) gives "Menu3".
std::string MenuSection(int entry) {
    return "Menu" + std::to_string(entry);
}

TPage PageOfAction(std::string_view action) {
    const auto known = std::find(kPageActions.begin(), kPageActions.end(), action);
    // The position plus one, since TPage::None is 0: "list" at index 1 gives TPage::List. Matching
    // is exact, so "List" opens nothing.
    return known == kPageActions.end()
               ? TPage::None
               : static_cast<TPage>(1 + std::distance(kPageActions.begin(), known));
}

std::string PageFile(const std::string& parameter) {
    // A parameter "a.d" gives "data\a.d", written with "\" as content files name things.
    return "data\\" + parameter;
}

MenuEntry ReadMenuEntry(int number) {
    MenuEntry entry;
    // The number is set first because Section() derives the section's name from it.
    entry.number = number;
    ReadValues(kMenuFile, entry.Section(), entry.Values());
    return entry;
}

std::optional<std::int32_t> MenuSettings::ConfiguredEntry() const {
    return DataFileUnit::ParseInteger(activeMenuItem.text);
}

// The start entry indexes the menu's table of entries in several places, so
// a value beyond it must select nothing.
int MenuSettings::StartEntry() const {
    const std::optional<std::int32_t> configured = ConfiguredEntry();
    // A start entry of 10 selects [Menu10], while 11 or -1 give 0; 0 itself passes and selects
    // none.
    return configured && *configured >= 0 && *configured <= kMenuEntries ? *configured : 0;
}

MenuSettings ReadMenuSettings() {
    MenuSettings settings;
    ReadValues(kMenuFile, kMenuSettingsSection, settings.Values());
    return settings;
}

AboutPage ReadAboutPage(const std::string& file) {
    AboutPage page;
    ReadValues(file, kAboutSection, page.Values());
    return page;
}

std::span<const std::string> ListPage::ShownEntries() const {
    // Index 0 is passed over as the settings' section. With 45 entries, end is 39, so places 1 to
    // 38 show and places 39 to 44 are unreachable.
    const std::size_t end = std::min(entries.size(), std::size_t{kShownListEntries} + 1);
    return end <= 1 ? std::span<const std::string>() : std::span(entries).subspan(1, end - 1);
}

std::span<const std::string> ListPage::UnreachableEntries() const {
    const std::size_t first = std::size_t{kShownListEntries} + 1;
    return entries.size() <= first ? std::span<const std::string>()
                                   : std::span(entries).subspan(first);
}

ListPage ReadListPage(const std::string& file, const TEntryOrder& order) {
    ListPage page;
    ReadValues(file, kListSettingsSection, page.Values());
    DataFileUnit::ReadDataSections(file, page.entries);
    // Sorting after reading applies the page's order, which decides which name takes index 0 and
    // which fill the columns.
    std::sort(page.entries.begin(), page.entries.end(), order);
    return page;
}

const Value* ListEntry::Command() const {
    // When ParseInteger gives nothing, both comparisons fail, so text that is no number opens the
    // item page as well.
    const std::optional<std::int32_t> number = DataFileUnit::ParseInteger(choice.text);
    if (number == 1) {
        // The pointer leads into this entry and is only good while the entry lives.
        return &commandA;
    }
    if (number == 2) {
        return &commandB;
    }
    return nullptr;
}

ListEntry ReadListEntry(const std::string& file, const std::string& section) {
    ListEntry entry;
    entry.section = section;
    ReadValues(file, section, entry.Values());
    return entry;
}

Item ReadItem(const std::string& file, const std::string& section) {
    Item item;
    item.file = file;
    item.section = section;
    ReadValues(file, section, item.Values());
    return item;
}

std::optional<std::string> ItemSectionOf(const std::string& file) {
    std::vector<std::string> sections;
    DataFileUnit::ReadDataSections(file, sections);
    // The first name comes in the order ReadDataSections gives, since this list is not sorted.
    if (sections.empty()) {
        return std::nullopt;
    }
    return sections.front();
}

std::vector<std::string> ReadImageList(const std::string& file) {
    std::vector<std::string> pictures;
    DataFileUnit::ReadDataSections(file, pictures);
    return pictures;
}

Value ReadValue(const std::string& file, const std::string& section, std::string_view key) {
    // Reads one key alone, so the value is as the file stands at that moment. The key is copied
    // for the call, but the returned Value keeps the view, so the key's text must outlive it.
    return {key, DataFileUnit::ReadDataString(file, section, std::string(key))};
}

}  // namespace DiscPages
