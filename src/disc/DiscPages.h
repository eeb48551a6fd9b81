#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/DataFileUnit.h"

// What each page of a disc shows, read from the content files as the pages read them: the main
// menu's entries and settings, the about page, a list page and its entries, an item page. The
// pages fill their controls from these, and the disc checker judges the same values, so that the
// key a page reads and the rule that decides what shows are written once, here. Each reader reads
// its section in one pass over the file, afresh, as every read of a content file does.
namespace DiscPages {

// One value of a section, and the key it is read from.
struct Value {
    std::string_view key;
    // As read: "###ERR" when the file, the section or the key is missing, and so also when the
    // key holds that text.
    std::string text = std::string(DataFileUnit::kMissingString);

    bool IsAbsent() const { return text == DataFileUnit::kMissingString; }
    bool IsEmpty() const { return text.empty(); }
    // Written and not empty.
    bool IsSet() const { return !IsAbsent() && !IsEmpty(); }
    // The text, with an absent key read as an empty one.
    std::string OrEmpty() const { return IsAbsent() ? std::string() : text; }
};

// The kinds of section a page reads, each with the keys it reads there.
enum class TSection { MenuSettings, MenuEntry, About, ListMain, ListEntry, Item };
std::span<const std::string_view> KeysRead(TSection kind);

// ---------------------------------------------------------------------------------------------
// The main menu: data\menus.d, its settings in [Main] and its entries in [Menu1] to [Menu10].

inline constexpr char kMenuFile[] = "data\\menus.d";
inline constexpr char kMenuSettingsSection[] = "Main";
inline constexpr int kMenuEntries = 10;

std::string MenuSection(int entry);

// The page an entry's action word opens. The words are known in lower case only.
enum class TPage { None, About, List, Item };
inline constexpr std::array<std::string_view, 3> kPageActions = {"about", "list", "item"};
TPage PageOfAction(std::string_view action);

// The content file of the page beside the menu, named by an entry's parameter.
std::string PageFile(const std::string& parameter);

struct MenuEntry {
    int number = 0;
    Value caption{"Caption"};
    Value action{"Action"};
    Value parameter{"Parameter"};
    Value comment{"Comment"};

    // An entry shows when both its caption and its action are read. The comparisons are exact, so
    // a value written as "###ERR" hides the entry as a missing key does.
    bool Shown() const { return !caption.IsAbsent() && !action.IsAbsent(); }
    TPage Opens() const { return PageOfAction(action.text); }
    std::string PageFile() const { return DiscPages::PageFile(parameter.text); }
    std::string Section() const { return MenuSection(number); }
    std::array<Value*, 4> Values() { return {&caption, &action, &parameter, &comment}; }
};
MenuEntry ReadMenuEntry(int number);

struct MenuSettings {
    Value activeMenuItem{"ActiveMenuItem"};
    Value exitComment{"ExitComment"};

    // The number written as the start entry, when it reads as a number at all.
    std::optional<std::int32_t> ConfiguredEntry() const;
    // The entry selected at start, or 0 for none: a start entry that is missing, no number or
    // beyond the menu's entries selects nothing.
    int StartEntry() const;
    std::array<Value*, 2> Values() { return {&activeMenuItem, &exitComment}; }
};
MenuSettings ReadMenuSettings();

// ---------------------------------------------------------------------------------------------
// The about page: two texts in the section [about] of its file.

inline constexpr char kAboutSection[] = "about";

struct AboutPage {
    Value infoA{"infoA"};
    Value infoB{"infoB"};
    std::array<Value*, 2> Values() { return {&infoA, &infoB}; }
};
AboutPage ReadAboutPage(const std::string& file);

// ---------------------------------------------------------------------------------------------
// A list page: its title in [@Main], and every other section an entry, sorted by name. The first
// name in order is taken for "@Main" and never shown; the two columns show the next 38.

inline constexpr char kListSettingsSection[] = "@Main";
inline constexpr int kLinesPerColumn = 19;
inline constexpr int kShownListEntries = 2 * kLinesPerColumn;

// The order of entries: a locale's collation, which the pages' text layer provides.
using TEntryOrder = std::function<bool(std::string_view, std::string_view)>;

struct ListPage {
    Value title{"Title"};
    // Every section name, the settings' own among them, in order.
    std::vector<std::string> entries;

    // The entries the columns show: places 1 to 38 of the order, as far as there are any.
    std::span<const std::string> ShownEntries() const;
    // The entries beyond the columns, which no reader can reach.
    std::span<const std::string> UnreachableEntries() const;
    std::array<Value*, 1> Values() { return {&title}; }
};
ListPage ReadListPage(const std::string& file, const TEntryOrder& order);

// A list entry either runs a command at once or opens the item page of its section, as its
// ActionC chooses: 1 runs ActionA, 2 runs ActionB, anything else opens the item page.
struct ListEntry {
    std::string section;
    Value choice{"ActionC"};
    Value commandA{"ActionA"};
    Value commandB{"ActionB"};

    // The command the entry runs, or nothing when it opens its item page.
    const Value* Command() const;
    std::array<Value*, 3> Values() { return {&choice, &commandA, &commandB}; }
};
ListEntry ReadListEntry(const std::string& file, const std::string& section);

// ---------------------------------------------------------------------------------------------
// An item page: one section of a list file, or the first section of an item entry's file.

// The action word that prints the article; any other action goes to the desktop as it stands.
inline constexpr char kPrintAction[] = "print";
inline constexpr char kBackCaption[] = "BACK";

struct ItemButton {
    Value caption;
    Value action;

    // A button with a caption shows, even an empty one.
    bool Shown() const { return !caption.IsAbsent(); }
    bool Prints() const { return IsPrintAction(action.text); }
    static bool IsPrintAction(std::string_view action) { return action == kPrintAction; }
};

// The picture frame at rest in the right column, and enlarged over almost the whole page.
struct TFrame {
    int left;
    int top;
    int width;
    int height;
};
inline constexpr TFrame kFrameAtRest{375, 14, 125, 94};
inline constexpr TFrame kFrameEnlarged{0, 12, 500, 375};

struct Item {
    std::string file;
    std::string section;
    Value titleA{"TitleA"};
    Value titleB{"TitleB"};
    Value infoA{"InfoA"};
    Value infoB{"InfoB"};
    Value icon{"Icon"};
    ItemButton buttonA{{"CaptionA"}, {"ActionA"}};
    ItemButton buttonB{{"CaptionB"}, {"ActionB"}};
    Value captionC{"CaptionC"};
    Value article{"article"};
    Value imageList{"imagelist"};

    // The icon is loaded when one is named; an article that loads takes its place.
    bool NamesIcon() const { return icon.IsSet(); }
    bool NamesArticle() const { return article.IsSet(); }
    // The gallery shows only beside an article that loaded.
    bool ShowsGallery(bool articleLoaded) const { return articleLoaded && imageList.IsSet(); }
    std::string BackCaption() const { return captionC.IsAbsent() ? kBackCaption : captionC.text; }
    std::array<Value*, 12> Values() {
        return {&titleA,         &titleB,          &infoA,          &infoB,
                &icon,           &buttonA.caption, &buttonA.action, &buttonB.caption,
                &buttonB.action, &captionC,        &article,        &imageList};
    }
};
Item ReadItem(const std::string& file, const std::string& section);

// The section an item entry of the menu opens: its file's first, or nothing when it has none.
std::optional<std::string> ItemSectionOf(const std::string& file);

// The pictures of a gallery, in order: the section names of its image list.
std::vector<std::string> ReadImageList(const std::string& file);

// One value read afresh, as a button reads its action when it is pressed.
Value ReadValue(const std::string& file, const std::string& section, std::string_view key);

}  // namespace DiscPages
