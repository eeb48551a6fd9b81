#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EncodingCheck.h"
#include "Findings.h"
#include "PictureCheck.h"
#include "disc/DiscPages.h"

namespace DemoCdCheck {

// An item page the disc can show, as the walk met it: the page stage opens
// each one with the shell's own forms.
struct ItemPageRef {
    // The page's name in the report.
    std::string name;
    // The content file and the item's section in it.
    std::string file;
    std::string section;
};

// What a content file is to the pages that read it, which decides the
// sections and keys they read in it: the menu file, an about page's, a list
// page's (each section but "@Main" an entry), an item entry's (its first
// section the item), an image list (each section a picture).
enum class TContentRole { Menu, About, List, ItemFile, ImageList };

// A key as a content file writes it, in the section of that index.
struct SurveyedKey {
    std::size_t sectionIndex;
    std::string key;
    std::string foldedKey;
    std::size_t line;
};

// Where a value a page reads stands: at its key in the section.
inline Place At(Place section, const DiscPages::Value& value) {
    section.key = value.key;
    return section;
}

// The names in the report of the pages beside the menu, which the walk and
// the page stage give their findings under.
std::string AboutPageName(const std::string& file);
std::string ListPageName(const std::string& file);
std::string ItemPageName(const std::string& file, const std::string& section);

// Walks everything reachable from the menu file of the disc in the working
// directory and records what a reader would meet broken (errors) and what
// the shell copes with (notices). The content files are read through the
// shell's own reader, so that every key reads as the shell reads it.
class DiscCheck {
  public:
    explicit DiscCheck(Findings& findings) : findings_(findings) {}
    void Run();
    // The item pages, each once, in the order they were met; the pages
    // beside the menu are drawn from the menu itself.
    const std::vector<ItemPageRef>& ItemPages() const { return itemPages_; }
    // The line of a finding's key, or else of its section, in a content file
    // the walk read; 0 when unknown.
    std::size_t LineOf(const Finding& finding) const;
    static const char* const kMainPage;
    // Where findings on the disc's files as a whole stand.
    static const char* const kDiscPage;
    // Where findings on the fonts as a whole stand.
    static const char* const kFontFolder;

  private:
    void CheckFonts();
    // One finding for the font files at these indexes of the disc's list:
    // the message "one" at a single file, else "N font files <what> (names):
    // <effect>" at the fonts folder.
    void AddFontFiles(TRule rule, const std::vector<std::size_t>& files, const std::string& one,
                      const std::string& what, const std::string& effect);
    void CheckCursor();
    void CheckMenu();
    // True when the entry is shown.
    bool CheckMenuEntry(const DiscPages::MenuEntry& entry);
    void CheckStartEntry(const DiscPages::MenuSettings& settings);
    void CheckPageOfEntry(const Place& entryPlace, const DiscPages::MenuEntry& entry);
    void CheckAboutPage(const std::string& file);
    void CheckListPage(const std::string& file);
    void CheckListOrder(const Place& place, const DiscPages::ListPage& list);
    void CheckUnreachableEntries(const Place& place, const DiscPages::ListPage& list);
    void CheckListEntry(const std::string& page, const std::string& file,
                        const std::string& section);
    void CheckItemPage(const std::string& file, const std::string& section, TContentRole fileRole);
    void CheckActionButton(const Place& item, const DiscPages::ItemButton& button,
                           bool articleLoads);
    // The consequence (", so ...") is told when the article does not show.
    bool CheckArticle(const Place& place, const std::string& name, const std::string& consequence);
    void CheckImageList(const Place& place, const std::string& name);
    void CheckCommand(const Place& place, const std::string& command);
    void CheckPicture(const Place& place, const std::string& name, const char* what);
    // Documents, folders and addresses go to xdg-open.
    void CheckOpener(const Place& place);
    // The file a content file names, as found on disc, when it is a regular
    // file; reports a missing file or a non-file as an error otherwise, with
    // the consequence (", so ...") when one follows.
    std::optional<std::filesystem::path> CheckNamedFile(const Place& place, const std::string& name,
                                                        const char* what,
                                                        const std::string& consequence = {});
    bool CheckResolvedFile(const Place& place, const std::string& name,
                           const std::filesystem::path& resolved, const char* what,
                           const std::string& consequence = {});

    // The checks on the disc as a whole, in WholeDisc.cpp.
    // Files under data that neither the walk nor any value of a content file names.
    void CheckUnusedFiles();
    void NoteNamedFile(const std::filesystem::path& resolved);
    // A name with a drive letter, a network share or a leading separator;
    // base is what the shell puts before it ("data\\" for page files).
    void AddAbsoluteName(const Place& place, const std::string& name, const std::string& base,
                         const char* what, const std::string& consequence);
    // An action word a slip away from a page kind; true when reported.
    bool CheckActionTypo(const Place& place, const std::string& action);
    // ActionC that opens the item page where a command was meant; true when reported.
    bool CheckEntryChoice(const std::string& page, const std::string& file,
                          const DiscPages::ListEntry& entry);
    // True when the article is longer than the box reads, which is reported.
    bool CheckArticleLength(const Place& place, const std::filesystem::path& resolved);
    // The disc's regular files by path from its root, listed once when first needed.
    const std::vector<std::filesystem::path>& DiscFiles();
    // The limits of the reader (sections beyond the section list, values
    // beyond their length, names written twice) and the sections and keys no
    // page reads. Each content file is surveyed once, in its first role.
    void SurveyContentFile(const std::string& page, const std::string& file, TContentRole role);
    void CheckUnreadNames(const std::string& page, const std::string& file, TContentRole role,
                          const std::vector<std::string>& sections,
                          const std::vector<SurveyedKey>& keys);
    void CheckSectionList(const std::string& page, const std::string& file,
                          const std::vector<std::string>& sections);
    // A section or key written again points at its second writing, which is never read.
    void CheckRepeatedSections(const std::string& page, const std::string& file, TContentRole role,
                               const std::vector<std::string>& sections,
                               const std::vector<std::size_t>& sectionLines);
    bool FirstVisit(const std::string& identity);
    // A value a page shows must be written: "###ERR" shows in its place otherwise.
    void RequireKey(const Place& section, const DiscPages::Value& value, const std::string& effect);

    // Where sections and keys stand in a content file: sections by their
    // name as written and as the reader compares it, keys by the section as
    // written and the key as compared; the first of each.
    struct ContentLines {
        std::map<std::string, std::size_t> sections;
        std::map<std::string, std::size_t> foldedSections;
        std::map<std::pair<std::string, std::string>, std::size_t> keys;
    };

    // Unreachable list entries are named when the first few are this short.
    static constexpr std::size_t kNamedEntries = 3;
    static constexpr std::size_t kShortName = 24;

    Findings& findings_;
    std::map<std::string, ContentLines> lines_;
    std::vector<ItemPageRef> itemPages_;
    // Content files whose encoding hides or garbles their sections.
    std::set<std::string> spoiledFiles_;
    std::set<std::string> visited_;
    // What went wrong with each picture file loaded so far, by its name on
    // disk; each is loaded once and kept without its graphic.
    std::map<std::string, PictureLoad> pictureLoads_;
    // Every file the walk found, as its canonical path.
    std::set<std::filesystem::path> namedFiles_;
    std::optional<std::vector<std::filesystem::path>> discFiles_;
    // Page files a slip in the action word keeps the walk from: what they
    // name is not unused.
    std::set<std::string> pagesMeant_;
    // The menu entry selected at start, 0 for none: its page's failures show at start-up.
    int startEntry_ = 0;
};

}  // namespace DemoCdCheck
