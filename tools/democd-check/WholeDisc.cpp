#include "WholeDisc.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>

#include "DiscCheck.h"
#include "ReportText.h"
#include "Suggestions.h"
#include "content/CaseFold.h"
#include "content/CodePage1251.h"
#include "content/DataFileUnit.h"
#include "content/PathResolver.h"
#include "content/SectionList.h"
#include "content/ValueLookup.h"
#include "disc/DiscPages.h"
#include "mainmenu/MainFormUnit.h"
#include "ui/TRichEdit.h"

namespace DemoCdCheck {
namespace {

namespace fs = std::filesystem;

// More unused files than this in one folder are reported as one finding.
constexpr std::size_t kFewUnused = 3;
// Names given in a folded finding before "and N more".
constexpr std::size_t kNamedUnused = 2;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasDrive(std::string_view name) {
    return name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':';
}

// Lower case, as UTF-16, for comparing words without regard to letter case.
std::u16string Lowered(const std::string& discText) {
    return QString::fromStdString(ForDisplay(discText)).toLower().toStdU16String();
}

// A name as a disc's content file writes it: "\" between folders, the
// names in the disc's code page even where a Linux mount shows them in UTF-8.
std::string DiscName(const fs::path& relative) {
    std::string name;
    for (const fs::path& part : relative) {
        const std::string onDisk = part.native();
        const std::optional<std::string> inCodePage = CodePage1251::FromUtf8(onDisk);
        name.append(name.empty() ? "" : "\\").append(inCodePage ? *inCodePage : onDisk);
    }
    return name;
}

fs::path Canonical(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path : canonical;
}

// Every value and every section name of a content file, with its key: what
// the file may name.
class NameSurvey final : public DataFileUnit::ContentScanner::Handler {
  public:
    struct Value {
        std::string key;
        std::string text;
    };
    std::vector<std::string> sections;
    std::vector<Value> values;

    std::size_t SectionNameLimit() const override { return DataFileUnit::kSectionListBytes; }
    void OnSection(const DataFileUnit::TrimmedField& name) override {
        sections.emplace_back(name.Kept());
    }
    std::optional<std::size_t> KeyNameLimit() const override { return kKeyNameBytes; }
    std::optional<std::size_t> OnKey(const DataFileUnit::TrimmedField& key) override {
        key_ = key.Kept();
        return DataFileUnit::kMaxValueLength;
    }
    void OnValue(const DataFileUnit::TrimmedField& value) override {
        values.push_back({key_, std::string(value.Kept())});
    }
    bool IsDone() const override { return false; }

  private:
    static constexpr std::size_t kKeyNameBytes = 256;
    std::string key_;
};

// A size for the report: megabytes with one decimal, or bytes below a tenth of one.
std::string Megabytes(std::uintmax_t bytes) {
    constexpr double kMegabyte = 1024.0 * 1024.0;
    if (static_cast<double>(bytes) < kMegabyte / 10) {
        return Counted(bytes) + " bytes";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / kMegabyte);
    std::string megabytes = text;
    if (megabytes.ends_with(".0")) {
        megabytes.resize(megabytes.size() - 2);
    }
    return megabytes + " MB";
}

// A value as text: a content file saved in UTF-8 is the only way to
// characters the disc's code page lacks, such as a full-width digit.
QString ValueText(const std::string& value) {
    const QString utf8 = QString::fromUtf8(value);
    return utf8.toUtf8().toStdString() == value ? utf8 : QString::fromStdString(ForDisplay(value));
}

// The number a written ActionC that does not read as one most likely meant:
// a digit among other marks ("1.", "2a", a full-width "１"), a letter that
// looks like a one ("l", "I") or a number word; nothing when none shows.
std::optional<int> MeantChoice(const std::string& value) {
    const QString text = ValueText(value).trimmed().toLower();
    for (const QChar c : text) {
        if (c.isDigit()) {
            const int digit = c.digitValue();
            return digit == 1 || digit == 2 ? std::optional(digit) : std::nullopt;
        }
    }
    static const std::array<std::pair<const char*, int>, 7> kWords = {
        {{"l", 1}, {"i", 1}, {"|", 1}, {"one", 1}, {"first", 1}, {"two", 2}, {"second", 2}}};
    for (const auto& [word, number] : kWords) {
        if (text == QLatin1String(word)) {
            return number;
        }
    }
    return std::nullopt;
}

}  // namespace

const char* const DiscCheck::kDiscPage = "whole disc";

bool ClimbsOut(std::string_view name) {
    int depth = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) {
            ++end;
        }
        const std::string_view part = name.substr(start, end - start);
        depth += part == ".." ? -1 : part.empty() || part == "." ? 0 : 1;
        if (depth < 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool IsAbsoluteName(std::string_view name) {
    return HasDrive(name) || (!name.empty() && IsSeparator(name.front()));
}

bool LeadsOffDisc(std::string_view name) {
    return IsAbsoluteName(name) || ClimbsOut(name);
}

void DiscCheck::NoteNamedFile(const fs::path& resolved) {
    namedFiles_.insert(Canonical(resolved));
}

const std::vector<fs::path>& DiscCheck::DiscFiles() {
    if (!discFiles_) {
        discFiles_.emplace();
        std::error_code error;
        for (fs::recursive_directory_iterator entry(
                 ".", fs::directory_options::skip_permission_denied, error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            if (entry->is_regular_file(error)) {
                discFiles_->push_back(entry->path().lexically_relative("."));
            }
        }
        std::sort(discFiles_->begin(), discFiles_->end());
    }
    return *discFiles_;
}

// What the shell's own files and the walk name, and every value and section
// name of the content files it read, resolved as the shell resolves names:
// a name in another letter case or code page names the file all the same.
void DiscCheck::CheckUnusedFiles() {
    std::error_code error;
    const fs::path data = PathResolver::ResolvePath("data");
    if (!fs::is_directory(data, error)) {
        return;
    }
    std::set<fs::path> named = namedFiles_;
    for (const char* own : {DiscPages::kMenuFile, MainFormUnit::kCursorFile}) {
        named.insert(Canonical(PathResolver::ResolvePath(own)));
    }
    for (const char* font : MainFormUnit::kFontFiles) {
        named.insert(Canonical(PathResolver::ResolvePath(font)));
    }
    // Only a value that ends in the name of a file nothing names yet can
    // name one: the others need not be resolved.
    std::vector<fs::path> candidates;
    std::set<std::u16string> candidateNames;
    for (const fs::path& file : DiscFiles()) {
        const auto top = file.begin();
        if (top != file.end() && *top == data.filename() && !named.contains(Canonical(file))) {
            candidates.push_back(file);
            candidateNames.insert(Lowered(DiscName(file.filename())));
        }
    }
    if (candidates.empty()) {
        return;
    }
    const auto name = [&named, &candidateNames](const std::string& written) {
        const std::size_t last = written.find_last_of("\\/");
        const std::string tail = last == std::string::npos ? written : written.substr(last + 1);
        if (!candidateNames.contains(ValueText(tail).toLower().toStdU16String())) {
            return;
        }
        const fs::path resolved = PathResolver::ResolvePath(written);
        std::error_code unused;
        if (fs::is_regular_file(resolved, unused)) {
            named.insert(Canonical(resolved));
        }
    };
    // The content files the walk read, the pages a slip kept it from, and
    // every image list they name, shown or not (a gallery without its
    // article is never walked).
    static const std::string_view kParameterKey = DiscPages::MenuEntry{}.parameter.key;
    static const std::string_view kImageListKey = DiscPages::Item{}.imageList.key;
    std::vector<std::string> toRead(pagesMeant_.begin(), pagesMeant_.end());
    for (const auto& [file, _] : lines_) {
        toRead.push_back(file);
    }
    std::set<std::string> read;
    while (!toRead.empty()) {
        const std::string file = toRead.back();
        toRead.pop_back();
        if (!read.insert(file).second) {
            continue;
        }
        NameSurvey survey;
        DataFileUnit::ScanContentFile(file, survey);
        for (const std::string& section : survey.sections) {
            name(section);
        }
        for (const NameSurvey::Value& value : survey.values) {
            name(value.text);
            if (file == DiscPages::kMenuFile &&
                CaseFold::EqualsIgnoringCase(value.key, kParameterKey)) {
                name(DiscPages::PageFile(value.text));
            }
            if (CaseFold::EqualsIgnoringCase(value.key, kImageListKey)) {
                toRead.push_back(value.text);
            }
        }
    }
    std::map<fs::path, std::vector<fs::path>> unusedByFolder;
    for (const fs::path& file : candidates) {
        if (!named.contains(Canonical(file))) {
            unusedByFolder[file.parent_path()].push_back(file);
        }
    }
    if (unusedByFolder.empty()) {
        return;
    }
    findings_.Page(kDiscPage);
    for (const auto& [folder, files] : unusedByFolder) {
        if (files.size() <= kFewUnused) {
            for (const fs::path& file : files) {
                findings_.Add(TRule::UnusedFile, {kDiscPage, DiscName(file), "", ""},
                              "no content file names this file");
            }
            continue;
        }
        std::vector<std::string> names;
        for (std::size_t index = 0; index < kNamedUnused; ++index) {
            names.push_back(ForDisplay(DiscName(files[index].filename())));
        }
        names.push_back(Counted(files.size() - kNamedUnused) + " more");
        findings_.Add(TRule::UnusedFile, {kDiscPage, DiscName(folder), "", ""},
                      Counted(files.size()) + " files in " + ForDisplay(DiscName(folder)) +
                          " nothing names: " + Enumerated(names));
    }
}

void DiscCheck::AddAbsoluteName(const Place& place, const std::string& name,
                                const std::string& base, const char* what,
                                const std::string& consequence) {
    const std::string where =
        HasDrive(name)                                ? "names a place on the editor's own machine"
        : !name.empty() && !IsSeparator(name.front()) ? "climbs out of the disc through \"..\""
        : name.size() >= 2 && IsSeparator(name[1])    ? "names a share on the editor's network"
                                                      : "starts at the top of the editor's drive";
    // The part of the name that may lie on the disc: its folders, the drive
    // and the leading separators taken off, from the longest tail on.
    std::vector<std::string> parts;
    std::string part;
    for (const char c : std::string_view(name).substr(HasDrive(name) ? 2 : 0)) {
        if (IsSeparator(c)) {
            if (!part.empty() && part != "." && part != "..") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty() && part != "." && part != "..") {
        parts.push_back(part);
    }
    std::string hint;
    for (std::size_t first = 0; first < parts.size() && hint.empty(); ++first) {
        std::string tail;
        for (std::size_t index = first; index < parts.size(); ++index) {
            tail.append(index == first ? "" : "\\").append(parts[index]);
        }
        std::error_code error;
        if (fs::is_regular_file(PathResolver::ResolvePath(base + tail), error)) {
            hint = "the disc holds " + ForDisplay(base + tail) + "; write " + Quoted(tail);
        }
    }
    // A file elsewhere on the disc by the same name, when there is just one.
    if (hint.empty() && base.empty() && !parts.empty()) {
        const std::u16string wanted = Lowered(parts.back());
        std::vector<std::string> found;
        for (const fs::path& file : DiscFiles()) {
            if (Lowered(DiscName(file.filename())) == wanted) {
                found.push_back(DiscName(file));
            }
        }
        if (found.size() == 1) {
            hint = "the disc holds " + ForDisplay(found.front()) + "; write that";
        }
    }
    findings_.Add(TRule::AbsolutePath, place,
                  std::string(what) + " " + Quoted(name) + " " + where +
                      "; on a reader's machine it leads nowhere, as the shell finds files from "
                      "the disc's root" +
                      consequence,
                  hint);
}

bool DiscCheck::CheckActionTypo(const Place& place, const std::string& action) {
    // Two edits: a swap of neighbours, or a stray letter and a wrong one.
    const std::optional<std::string> nearest = NearestSpelling(
        ForDisplay(action),
        std::vector<std::string>(DiscPages::kPageActions.begin(), DiscPages::kPageActions.end()),
        2);
    if (!nearest) {
        return false;
    }
    findings_.Add(TRule::ActionTypo, place,
                  "the action " + Quoted(action) +
                      " is none of \"about\", \"list\" and \"item\", "
                      "so choosing the entry opens nothing; it is a slip away from \"" +
                      *nearest + "\"",
                  "write \"" + *nearest + "\"");
    return true;
}

// An entry runs ActionA for ActionC 1 and ActionB for 2; anything else opens
// its item page. A command written for no button of that page (the page
// shows ActionA as a button only with CaptionA) shows the entry was meant to
// run it.
bool DiscCheck::CheckEntryChoice(const std::string& page, const std::string& file,
                                 const DiscPages::ListEntry& entry) {
    const std::string& section = entry.section;
    if (entry.choice.IsAbsent() || entry.Command() != nullptr) {
        return false;
    }
    const DiscPages::Item item = DiscPages::ReadItem(file, section);
    const bool runsA = !entry.commandA.IsAbsent() && !item.buttonA.Shown();
    const bool runsB = !entry.commandB.IsAbsent() && !item.buttonB.Shown();
    if (!runsA && !runsB) {
        return false;
    }
    const std::optional<std::int32_t> number = DataFileUnit::ParseInteger(entry.choice.text);
    std::optional<int> meant = number ? std::nullopt : MeantChoice(entry.choice.text);
    if (!meant || (*meant == 1 && !runsA) || (*meant == 2 && !runsB)) {
        meant = runsA ? 1 : 2;
    }
    const std::string quoted = "\"" + ValueText(entry.choice.text).toStdString() + "\"";
    const std::string what = quoted + (number ? " is neither 1 nor 2" : " is not a number");
    std::vector<std::string> shows;
    if (item.titleA.IsAbsent()) {
        shows.push_back("its title");
    }
    if (item.infoB.IsAbsent()) {
        shows.push_back("its description");
    }
    const std::string_view command = *meant == 1 ? entry.commandA.key : entry.commandB.key;
    findings_.Add(
        TRule::ActionTypo, {page, file, section, std::string(entry.choice.key)},
        what + ", so choosing the entry opens an item page instead of running " +
            std::string(command) +
            (shows.empty() ? ""
                           : "; " + Enumerated(shows) + (shows.size() == 1 ? " shows" : " show") +
                                 " \"###ERR\""),
        "write \"" + std::to_string(*meant) + "\"");
    return true;
}

bool DiscCheck::CheckArticleLength(const Place& place, const fs::path& resolved) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(resolved, error);
    constexpr std::uintmax_t kRead = Ui::TRichEdit::kMaxArticleBytes;
    if (error || size <= kRead) {
        return false;
    }
    findings_.Add(TRule::ArticleTooLong, place,
                  "the box reads the first " + Megabytes(kRead) + " of " + Megabytes(size) + "; " +
                      Megabytes(size - kRead) + " at the end never show");
    return true;
}

}  // namespace DemoCdCheck
