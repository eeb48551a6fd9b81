/*
 * Keeps the table of rules, collects the findings of a check, and prints them as text or as JSON.
 * Each rule's id and level come from kRules, which is indexed by TRule's value. Add takes the
 * level from that table and drops what LeaveOut excludes, so LeaveOut must be called before the
 * Add calls it should filter. Page names pages in the order the disc shows them, and Pages adds
 * pages that appear only in findings. InPageOrder sorts findings by that page order, and both
 * printers use it. Disc text is decoded to UTF-8 only when printed, through ForDisplay.
 */
#include "Findings.h"

#include <algorithm>
#include <cstdio>

#include "ui/TextDecoder.h"

namespace DemoCdCheck {
namespace {

// One-letter aliases keep each kRules row short; every rule has one of these two levels. Each id
// must be distinct, since RuleNamed returns the first row that matches.
constexpr TLevel E = TLevel::Error;
constexpr TLevel N = TLevel::Notice;

// In the order of TRule, which indexes it.
constexpr RuleInfo kRules[] = {
    {TRule::MissingFile, "missing-file", E, "a file a content file names does not exist"},
    {TRule::NotAFile, "not-a-file", E, "a name leads to a folder or other non-file"},
    {TRule::ShowsErr, "shows-err", E, "a key a page shows is missing, so \"###ERR\" shows"},
    {TRule::MissingKey, "missing-key", E,
     "a key an action or the start needs is missing or holds \"###ERR\""},
    {TRule::HiddenEntry, "hidden-entry", E,
     "a menu entry lacks its Caption or Action, so it is hidden"},
    {TRule::EmptyMenu, "empty-menu", E, "the menu shows no entry at all"},
    {TRule::StartEntry, "start-entry", E, "ActiveMenuItem names no entry, or a hidden one"},
    {TRule::ActionCase, "action-case", E, "an action word not in lower case, which opens nothing"},
    {TRule::UnknownAction, "unknown-action", N, "an action word the shell does not know"},
    {TRule::ErrorBox, "error-box", E,
     "an item page that is missing or has no section: an error box comes up"},
    {TRule::MissingSection, "missing-section", E, "a list file has no \"@Main\" section"},
    {TRule::ListOrder, "list-order", E, "a list entry sorts before \"@Main\""},
    {TRule::UnreachableEntry, "unreachable-entry", E,
     "a list entry beyond the places the list shows"},
    {TRule::RepeatedSection, "repeated-section", E,
     "a section named as an earlier one, so it is never read"},
    {TRule::SectionListFull, "section-list-full", E, "sections beyond what the section list holds"},
    {TRule::ValueTooLong, "value-too-long", E, "a value cut at the length the reader keeps"},
    {TRule::RepeatedKey, "repeated-key", N, "a key written twice in a section"},
    {TRule::NeverActs, "never-acts", N, "a button or gallery that can never act or show"},
    {TRule::ArticleUnreadable, "article-unreadable", E, "an article file that cannot be read"},
    {TRule::RtfDamaged, "rtf-damaged", N, "an RTF article read only in part"},
    {TRule::NotRtf, "not-rtf", N, "an article that is not RTF, shown as plain text"},
    {TRule::EmptyGallery, "empty-gallery", E, "an image list that names no picture"},
    {TRule::PictureNoExtension, "picture-no-extension", E,
     "a picture named without an extension, so nothing shows"},
    {TRule::PictureUnreadable, "picture-unreadable", E,
     "a picture the shell's loader fails on, or fails when drawing"},
    {TRule::PictureTooLarge, "picture-too-large", E,
     "a picture whose declared size is beyond what a picture may take"},
    {TRule::EmptyCommand, "empty-command", E, "a command that names nothing"},
    {TRule::NoExecMount, "noexec-mount", E, "a program on a mount that forbids running programs"},
    {TRule::NoWine, "no-wine", N, "a Windows program, and no Wine on this machine"},
    {TRule::NoXdgOpen, "no-xdg-open", N,
     "a document, folder or address, and no xdg-open on this machine"},
    {TRule::FontMissing, "font-missing", N, "a font file of the disc is missing"},
    {TRule::FontBroken, "font-broken", N, "a font file of the disc does not load"},
    {TRule::FaceSubstituted, "face-substituted", N,
     "no font file provides a face, which is drawn in a substitute"},
    {TRule::CursorMissing, "cursor-missing", N, "the cursor file is missing"},
    {TRule::CursorBroken, "cursor-broken", N, "the cursor file is damaged or no cursor"},
    {TRule::TextCutOff, "text-cut-off", N, "a text that does not fit its label and is cut"},
    {TRule::ContentEncoding, "content-encoding", E,
     "a content file or image list saved in UTF-8 or UTF-16, or with a byte-order mark"},
    {TRule::ArticleEncoding, "article-encoding", E,
     "an article whose letters the shell reads as others: UTF-8 or a byte-order mark in plain "
     "text, UTF-8 bytes or a code page it cannot decode in RTF"},
    {TRule::ArticleBinary, "article-binary", E,
     "an article that is a word processor's document or another binary file"},
    {TRule::PictureWrongFormat, "picture-wrong-format", E,
     "a picture whose content is another format than its extension says"},
    {TRule::PictureDamaged, "picture-damaged", N,
     "a picture cut short or damaged, which the decoder shows in part"},
    {TRule::UnknownSection, "unknown-section", N, "a section of a content file no page reads"},
    {TRule::UnknownKey, "unknown-key", N, "a key no page reads in its section"},
    {TRule::NotExecutable, "not-executable", E,
     "a Linux program or script without its execute mark, which the desktop opens as a document"},
    {TRule::UnusedFile, "unused-file", N, "a file under data that no content file names"},
    {TRule::ActionTypo, "action-typo", E,
     "an action word or ActionC a slip away from what it meant, which does something else"},
    {TRule::AbsolutePath, "absolute-path", E,
     "a drive letter, network share or leading \\ in a name, which leads nowhere on a "
     "reader's machine"},
    {TRule::ArticleTooLong, "article-too-long", E,
     "an article longer than the box reads, whose end never shows"},
};

}  // namespace

// Rules come out in kRules' order, which is TRule's order. The span views static storage, so it
// stays valid for the whole run.
std::span<const RuleInfo> Rules() {
    return kRules;
}

// Indexes kRules by the enum's value, so a row out of TRule's order would give each later rule
// another rule's id and level.
const RuleInfo& InfoOf(TRule rule) {
    return kRules[static_cast<std::size_t>(rule)];
}

// An exact, case-sensitive linear search over the ids. An unknown or empty id gives nullopt, so a
// caller can reject a misspelled rule name.
std::optional<TRule> RuleNamed(std::string_view id) {
    for (const RuleInfo& info : kRules) {
        if (id == info.id) {
            return info.rule;
        }
    }
    return std::nullopt;
}

// Replaces any earlier choice rather than adding to it. Add applies the filter as it records, so
// findings added before this call stay in the report.
void Findings::LeaveOut(std::set<TRule> rules, bool errorsOnly) {
    leftOut_ = std::move(rules);
    errorsOnly_ = errorsOnly;
}

// A repeated name is ignored, so a page keeps the place where it was first named.
void Findings::Page(const std::string& page) {
    if (std::find(pages_.begin(), pages_.end(), page) == pages_.end()) {
        pages_.push_back(page);
    }
}

// The level always comes from the rule's table row, never from the caller. A finding that is left
// out is dropped at once, so HasErrors, SetLines and the printers never see it.
void Findings::Add(TRule rule, const Place& place, std::string message, std::string hint) {
    const TLevel level = InfoOf(rule).level;
    if (leftOut_.contains(rule) || (errorsOnly_ && level == TLevel::Notice)) {
        return;
    }
    findings_.push_back({rule, level, place.page, place.file, place.section, place.key,
                         std::move(message), place.line, std::move(hint)});
}

void Findings::SetLines(const std::function<std::size_t(const Finding&)>& lineOf) {
    for (Finding& finding : findings_) {
        if (finding.line == 0) {
            finding.line = lineOf(finding);
        }
    }
}

// Each finding is ranked by its page's index in Pages(), which holds every page a finding names,
// so each rank is a real index. stable_sort keeps one page's findings in the order they were
// added: with pages [A, B] and findings B1, A1, B2, the result is A1, B1, B2.
std::vector<Finding> Findings::InPageOrder() const {
    const std::vector<std::string> pages = Pages();
    const auto rank = [&pages](const Finding& finding) {
        return std::find(pages.begin(), pages.end(), finding.page) - pages.begin();
    };
    std::vector<std::pair<std::ptrdiff_t, const Finding*>> ranked;
    for (const Finding& finding : findings_) {
        ranked.emplace_back(rank(finding), &finding);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Finding> ordered;
    for (const auto& [_, finding] : ranked) {
        ordered.push_back(*finding);
    }
    return ordered;
}

// Sees only what Add kept, so with errorsOnly or left-out rules the answer describes the filtered
// report.
bool Findings::HasErrors() const {
    return std::any_of(findings_.begin(), findings_.end(),
                       [](const Finding& finding) { return finding.level == TLevel::Error; });
}

// Compares the page's raw disc bytes, not its decoded text.
std::vector<Finding> Findings::OfPage(const std::string& page) const {
    std::vector<Finding> found;
    std::copy_if(findings_.begin(), findings_.end(), std::back_inserter(found),
                 [&page](const Finding& finding) { return finding.page == page; });
    return found;
}

// Named pages come first, in naming order. Then comes each page met only in findings, in the order
// its first finding was added.
std::vector<std::string> Findings::Pages() const {
    std::vector<std::string> pages = pages_;
    for (const Finding& finding : findings_) {
        if (std::find(pages.begin(), pages.end(), finding.page) == pages.end()) {
            pages.push_back(finding.page);
        }
    }
    return pages;
}

const char* LevelName(TLevel level) {
    return level == TLevel::Error ? "error" : "notice";
}

// Disc strings are Windows-1251 bytes. They are decoded by Ui::DecodeText into a QString, and
// toStdString turns that into UTF-8.
std::string ForDisplay(const std::string& discBytes) {
    return Ui::DecodeText(discBytes).toStdString();
}

// A line of 0 means unknown and is left out, so a whole-file finding shows just the file name.
std::string FileAndLine(const Finding& finding) {
    std::string where = ForDisplay(finding.file);
    if (finding.line > 0) {
        where.append(":").append(std::to_string(finding.line));
    }
    return where;
}

// Section and key are each added only when non-empty, giving for example "file:12 [Section] Key".
std::string Location(const Finding& finding) {
    std::string location = FileAndLine(finding);
    if (!finding.section.empty()) {
        location.append(" [").append(ForDisplay(finding.section)).append("]");
    }
    if (!finding.key.empty()) {
        location.append(" ").append(ForDisplay(finding.key));
    }
    return location;
}

namespace {

void PutJsonString(const std::string& utf8, std::ostream& out) {
    out << '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out << escape;
        } else {
            out << c;
        }
    }
    out << '"';
}

}  // namespace

namespace {

struct Counts {
    int errors = 0;
    int notices = 0;
};

// Every kept finding is either an Error or a Notice, so errors plus notices equals the number of
// findings.
Counts CountOf(const std::vector<Finding>& findings) {
    Counts counts;
    for (const Finding& finding : findings) {
        (finding.level == TLevel::Error ? counts.errors : counts.notices) += 1;
    }
    return counts;
}

}  // namespace

void PrintText(const Findings& findings, std::ostream& out) {
    const std::vector<Finding> ordered = findings.InPageOrder();
    const std::string* page = nullptr;
    for (const Finding& finding : ordered) {
        // Findings arrive grouped by page, so each page's header is printed once, before its first
        // finding. page points into ordered, which does not change while the loop runs.
        if (page == nullptr || *page != finding.page) {
            out << ForDisplay(finding.page) << ":\n";
        }
        page = &finding.page;
        out << FileAndLine(finding) << ": " << LevelName(finding.level) << " ["
            << InfoOf(finding.rule).id << "] ";
        // With only a section the line reads "[S]: message", with only a key "K: message", and
        // with neither just the message, so no stray separator shows.
        if (!finding.section.empty()) {
            out << "[" << ForDisplay(finding.section) << "]" << (finding.key.empty() ? "" : " ");
        }
        out << ForDisplay(finding.key)
            << (finding.section.empty() && finding.key.empty() ? "" : ": ") << finding.message;
        if (!finding.hint.empty()) {
            out << " (" << finding.hint << ")";
        }
        out << "\n";
    }
    // The counts come from the same list that was printed, and the words agree with them in
    // number: "1 error, 0 notices".
    const Counts counts = CountOf(ordered);
    out << counts.errors << (counts.errors == 1 ? " error, " : " errors, ") << counts.notices
        << (counts.notices == 1 ? " notice\n" : " notices\n");
}

void PrintJson(const Findings& findings, const std::optional<std::string>& error,
               std::ostream& out) {
    const std::vector<Finding> ordered = findings.InPageOrder();
    const Counts counts = CountOf(ordered);
    out << "{\"format\": 1, ";
    // "error" is written only when a reason is given, so a complete check has no such key at all.
    if (error) {
        out << "\"error\": ";
        PutJsonString(*error, out);
        out << ", ";
    }
    out << "\"summary\": {\"errors\": " << counts.errors << ", \"notices\": " << counts.notices
        << "}, \"findings\": [";
    // The first finding is preceded by a newline alone and each later one by a comma, so the array
    // never ends with a trailing comma. With no findings it prints as "[\n]".
    const char* separator = "\n";
    for (const Finding& finding : ordered) {
        out << separator << "  {\"level\": \"" << LevelName(finding.level) << "\", \"rule\": \""
            << InfoOf(finding.rule).id << "\", \"page\": ";
        PutJsonString(ForDisplay(finding.page), out);
        out << ", \"file\": ";
        PutJsonString(ForDisplay(finding.file), out);
        out << ", \"line\": ";
        // A line of 0 becomes null, and so does an empty hint, while an empty section or key is
        // written as an empty string.
        if (finding.line > 0) {
            out << finding.line;
        } else {
            out << "null";
        }
        out << ", \"section\": ";
        PutJsonString(ForDisplay(finding.section), out);
        out << ", \"key\": ";
        PutJsonString(ForDisplay(finding.key), out);
        out << ", \"message\": ";
        // The message and hint are already the checker's own UTF-8 text, so unlike the disc fields
        // they skip ForDisplay.
        PutJsonString(finding.message, out);
        out << ", \"hint\": ";
        if (finding.hint.empty()) {
            out << "null";
        } else {
            PutJsonString(finding.hint, out);
        }
        out << "}";
        separator = ",\n";
    }
    out << "\n]}\n";
}

}  // namespace DemoCdCheck
