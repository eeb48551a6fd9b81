#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Findings.h"

namespace DemoCdCheck {

// A page the disc can show, as the walk met it: the page stage opens each
// one with the shell's own forms.
struct PageRef {
    enum class Kind { About, List, Item };
    Kind kind;
    // The page's name in the report.
    std::string name;
    // The content file, and for an item page its section.
    std::string file;
    std::string section;
};

// Walks everything reachable from the menu file of the disc in the working
// directory and records what a reader would meet broken (errors) and what
// the shell copes with (notices). The content files are read through the
// shell's own reader, so that every key reads as the shell reads it.
class DiscCheck {
  public:
    explicit DiscCheck(Findings& findings) : findings_(findings) {}
    void Run();
    // The about, list and item pages, each once, in the order they were met.
    const std::vector<PageRef>& Pages() const { return pages_; }
    static const char* const kMainPage;

  private:
    void CheckFonts();
    void CheckCursor();
    void CheckMenu();
    // True when the entry is shown.
    bool CheckMenuEntry(int number);
    void CheckStartEntry();
    void CheckPageOfEntry(const Place& place, const std::string& action,
                          const std::string& parameter);
    void CheckAboutPage(const std::string& file);
    void CheckListPage(const std::string& file);
    void CheckListOrder(const Place& place, const std::vector<std::string>& entries);
    void CheckListEntry(const std::string& page, const std::string& file, const std::string& entry);
    void CheckItemPage(const std::string& file, const std::string& section);
    void CheckActionButton(const Place& place, const std::string& captionKey,
                           const std::string& actionKey, bool hasArticle);
    bool CheckArticle(const Place& place, const std::string& name);
    void CheckImageList(const Place& place, const std::string& name);
    void CheckCommand(const Place& place, const std::string& command);
    void CheckPicture(const Place& place, const std::string& name, const char* what);
    // Documents, folders and addresses go to xdg-open.
    void CheckOpener(const Place& place);
    // Reports a missing file as an error and a letter-case difference as a
    // notice; true when the name leads to a regular file.
    bool CheckNamedFile(const Place& place, const std::string& name, const char* what);
    void NoticeCaseDifference(const Place& place, const std::string& name, const char* what);
    // The limits of the reader: sections beyond the section list, values
    // beyond their length. Each content file is surveyed once.
    // Image lists name the same picture twice on purpose; other files' sections are entries,
    // of which only the first of a name is read.
    void SurveyContentFile(const std::string& page, const std::string& file,
                           bool sectionsAreEntries = true);
    void CheckSectionList(const std::string& page, const std::string& file,
                          const std::vector<std::string>& sections);
    void CheckRepeatedSections(const std::string& page, const std::string& file,
                               const std::vector<std::string>& sections);
    bool FirstVisit(const std::string& identity);
    void AddPage(PageRef page);
    void RequireKey(const Place& place, const std::string& value, const std::string& effect);

    Findings& findings_;
    std::vector<PageRef> pages_;
    std::set<std::string> visited_;
    // What went wrong with each picture file loaded so far, by its name on disk.
    struct PictureOutcome {
        std::optional<std::string> problem;
        bool failsWhenDrawn;
    };
    std::map<std::string, PictureOutcome> pictureLoads_;
};

}  // namespace DemoCdCheck
