#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace DemoCdCheck {

// Errors are what a reader of the disc meets broken; notices are what the
// shell copes with but an editor should know of.
enum class TLevel { Error, Notice };

// One finding. Page, file, section and key are as the disc writes them
// (Windows-1251 bytes); the message is the checker's own English text, which
// may quote disc text already decoded to UTF-8.
struct Finding {
    TLevel level;
    std::string page;
    std::string file;
    std::string section;
    std::string key;
    std::string message;
};

// Where a finding belongs: the page that shows it, and the content file,
// section and key that cause it.
struct Place {
    std::string page;
    std::string file;
    std::string section;
    std::string key;
};

class Findings {
  public:
    // Names a page before its findings, so that the report keeps the pages
    // in the order the disc shows them.
    void Page(const std::string& page);
    void Error(const Place& place, std::string message);
    void Notice(const Place& place, std::string message);
    bool HasErrors() const;
    const std::vector<Finding>& All() const { return findings_; }
    // The findings of one page, in the order they were found.
    std::vector<Finding> OfPage(const std::string& page) const;
    // All findings, page by page in the order of Pages(), each page's in the order found.
    std::vector<Finding> InPageOrder() const;
    // The pages named and those met in findings, in that order.
    std::vector<std::string> Pages() const;

  private:
    void Add(TLevel level, const Place& place, std::string message);

    std::vector<std::string> pages_;
    std::vector<Finding> findings_;
};

// One finding a line, grouped by page in the order the pages were met, then
// a count of errors and notices.
void PrintText(const Findings& findings, std::ostream& out);
// The same findings as a JSON array of objects.
void PrintJson(const Findings& findings, std::ostream& out);
// Disc bytes as UTF-8 text for a report.
std::string ForDisplay(const std::string& discBytes);
const char* LevelName(TLevel level);
// Where a finding lies, as UTF-8: the file, then "[section]" and the key when it has them.
std::string Location(const Finding& finding);

}  // namespace DemoCdCheck
