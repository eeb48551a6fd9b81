#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace DemoCdCheck {

// Errors are what a reader of the disc meets broken; notices are what the
// shell copes with but an editor should know of.
enum class TLevel { Error, Notice };

// The kinds of mistake the checker reports. Each kind has one level, so that
// an editor can tell from the rule alone how much it matters.
enum class TRule {
    MissingFile,
    NotAFile,
    ShowsErr,
    MissingKey,
    HiddenEntry,
    EmptyMenu,
    StartEntry,
    ActionCase,
    UnknownAction,
    ErrorBox,
    MissingSection,
    ListOrder,
    UnreachableEntry,
    RepeatedSection,
    SectionListFull,
    ValueTooLong,
    RepeatedKey,
    NeverActs,
    ArticleUnreadable,
    RtfDamaged,
    NotRtf,
    EmptyGallery,
    PictureNoExtension,
    PictureUnreadable,
    PictureTooLarge,
    EmptyCommand,
    NoExecMount,
    NoWine,
    NoXdgOpen,
    FontMissing,
    FontBroken,
    FaceSubstituted,
    CursorMissing,
    CursorBroken,
    TextCutOff,
    ContentEncoding,
    ArticleEncoding,
    ArticleBinary,
    PictureWrongFormat,
    PictureDamaged,
    UnknownSection,
    UnknownKey,
    NotExecutable,
    UnusedFile,
    ActionTypo,
    AbsolutePath,
    ArticleTooLong,
};

struct RuleInfo {
    TRule rule;
    // Short kebab-case, stable between versions: editors filter on it.
    const char* id;
    TLevel level;
    const char* description;
};

// Every rule, in the order --help lists them.
std::span<const RuleInfo> Rules();
const RuleInfo& InfoOf(TRule rule);
std::optional<TRule> RuleNamed(std::string_view id);

// One finding. Page, file, section and key are as the disc writes them
// (Windows-1251 bytes); the message is the checker's own English text, which
// may quote disc text already decoded to UTF-8.
struct Finding {
    TRule rule;
    TLevel level;
    std::string page;
    std::string file;
    std::string section;
    std::string key;
    std::string message;
    // The line of the file that holds the key, or else the section; 0 when unknown.
    std::size_t line = 0;
    // What would mend it, when the checker knows; empty otherwise.
    std::string hint;
};

// Where a finding belongs: the page that shows it, and the content file,
// section and key that cause it.
struct Place {
    std::string page;
    std::string file;
    std::string section;
    std::string key;
    // For a finding on a whole file that still has a line to point at; 0 to take the line of
    // the section and key.
    std::size_t line = 0;
};

class Findings {
  public:
    // Names a page before its findings, so that the report keeps the pages
    // in the order the disc shows them.
    void Page(const std::string& page);
    // Records a finding at its rule's level, unless the report leaves it out.
    void Add(TRule rule, const Place& place, std::string message, std::string hint = {});
    // What the report leaves out: these rules, and with errorsOnly every notice.
    void LeaveOut(std::set<TRule> rules, bool errorsOnly);
    bool HasErrors() const;
    // Gives each finding without a line of its own the line its place lies at.
    void SetLines(const std::function<std::size_t(const Finding&)>& lineOf);
    const std::vector<Finding>& All() const { return findings_; }
    // The findings of one page, in the order they were found.
    std::vector<Finding> OfPage(const std::string& page) const;
    // All findings, page by page in the order of Pages(), each page's in the order found.
    std::vector<Finding> InPageOrder() const;
    // The pages named and those met in findings, in that order.
    std::vector<std::string> Pages() const;

  private:
    std::vector<std::string> pages_;
    std::set<TRule> leftOut_;
    bool errorsOnly_ = false;
    std::vector<Finding> findings_;
};

// One finding a line, "file:line: level [rule] where: message (hint)", grouped
// by page in the order the pages were met, then a count of errors and notices.
void PrintText(const Findings& findings, std::ostream& out);
// The same findings as a JSON object: the format's version, the counts and
// the findings, and with an error the reason the check could not be done
// in full.
void PrintJson(const Findings& findings, const std::optional<std::string>& error,
               std::ostream& out);
// Disc bytes as UTF-8 text for a report.
std::string ForDisplay(const std::string& discBytes);
const char* LevelName(TLevel level);
// The file of a finding, as UTF-8, with ":line" when it has one.
std::string FileAndLine(const Finding& finding);
// Where a finding lies, as UTF-8: the file and line, then "[section]" and the key when it has
// them.
std::string Location(const Finding& finding);

}  // namespace DemoCdCheck
