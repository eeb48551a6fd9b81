/*
 * Walks a demo disc the way its shell would open it, and records a Finding for each thing that
 * would show wrong. Run checks the fonts and the cursor, then the menu file. Each shown entry
 * leads to an about, list or item page, and from there to articles, image lists, pictures and
 * commands. FirstVisit keeps every page and content file to a single check, however many entries
 * reach it. SurveyContentFile reads each content file once through ContentSurvey to find encoding
 * trouble, cut section lists, repeated and unread names and overlong values, and it stores line
 * numbers for LineOf.
 */
#include "DiscCheck.h"

#include <sys/statvfs.h>

#include <QString>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "EncodingCheck.h"
#include "PictureCheck.h"
#include "PictureVerdict.h"
#include "ReportText.h"
#include "Suggestions.h"
#include "WholeDisc.h"
#include "assets/FontFaces.h"
#include "content/CaseFold.h"
#include "content/CodePage1251.h"
#include "content/DataFileUnit.h"
#include "content/PathResolver.h"
#include "content/SectionList.h"
#include "content/ValueLookup.h"
#include "disc/DiscPages.h"
#include "mainmenu/MainFormUnit.h"
#include "pages/ListFormUnit.h"
#include "pictures/CursorFiles.h"
#include "pictures/PictureFiles.h"
#include "richtext/RtfReader.h"
#include "shell/SysReq.h"
#include "ui/FontResolver.h"
#include "ui/PrivateFonts.h"
#include "ui/TRichEdit.h"

namespace DemoCdCheck {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMissing = DataFileUnit::kMissingString;

bool IsMissing(const std::string& value) {
    return value == kMissing;
}

// Takes the Place by value and returns it with only the key replaced, leaving the caller's Place
// unchanged.
Place WithKey(Place place, std::string key) {
    place.key = std::move(key);
    return place;
}

// A name as the reader compares it.
std::string FoldedName(std::string name) {
    // Folds one char at a time with CaseFold::FoldCase, so names that differ only in letter case
    // compare equal. Section and key names are matched this way throughout.
    std::transform(name.begin(), name.end(), name.begin(), CaseFold::FoldCase);
    return name;
}

// Every section, every overlong value and every key written twice in a
// section of a content file, read without the reader's limits, to compare
// with what the reader yields.
class ContentSurvey final : public DataFileUnit::ContentScanner::Handler {
  public:
    // The location of one finding. length is set only for longValues entries, and line only for
    // repeatedKeys entries; the other stays 0.
    struct KeyAt {
        std::string section;
        std::string key;
        std::uint64_t length = 0;
        std::size_t line = 0;
    };
    std::vector<std::string> sections;
    std::vector<KeyAt> longValues;
    std::vector<KeyAt> repeatedKeys;
    using KeyLine = SurveyedKey;
    // Each section's line, in the order of sections; each key's line, as met.
    std::vector<std::size_t> sectionLines;
    std::vector<KeyLine> keyLines;

    std::size_t SectionNameLimit() const override { return DataFileUnit::kSectionListBytes; }
    // sectionLines grows in step with sections, so sectionLines[i] is the line of sections[i].
    // Clearing keys_ limits repeats to keys within the same section.
    void OnSection(const DataFileUnit::TrimmedField& name) override {
        sections.emplace_back(name.Kept());
        sectionLines.push_back(Line());
        keys_.clear();
    }
    std::optional<std::size_t> KeyNameLimit() const override { return kKeyNameBytes; }
    // Keys met before the first section belong to no section, so they enter neither keyLines nor
    // the repeat check. sectionIndex is the index of the current section.
    std::optional<std::size_t> OnKey(const DataFileUnit::TrimmedField& key) override {
        key_ = key.Kept();
        if (!sections.empty()) {
            keyLines.push_back({sections.size() - 1, key_, FoldedName(key_), Line()});
        }
        // The set holds folded names, so "Title" followed by "TITLE" in one section records the
        // second at its own line.
        if (!sections.empty() && !keys_.insert(FoldedName(key_)).second) {
            repeatedKeys.push_back({sections.back(), key_, 0, Line()});
        }
        return 0;
    }
    // key_ still holds the key last passed to OnKey, which is the key this value belongs to.
    void OnValue(const DataFileUnit::TrimmedField& value) override {
        if (value.Length() > DataFileUnit::kMaxValueLength && !sections.empty()) {
            longValues.push_back({sections.back(), key_, value.Length()});
        }
    }
    // Never done, so the whole file is scanned.
    bool IsDone() const override { return false; }

  private:
    static constexpr std::size_t kKeyNameBytes = 256;
    std::string key_;
    std::set<std::string> keys_;
};

// A name as a Linux mount stores it, UTF-8 or the disc's own bytes.
std::string DiskNameForDisplay(const std::string& bytes) {
    // A name that survives a round trip through UTF-8 decoding unchanged is valid UTF-8 and is
    // kept as it is. Any other name is treated as the disc's own bytes and converted by
    // ForDisplay.
    return QString::fromUtf8(bytes).toUtf8().toStdString() == bytes ? bytes : ForDisplay(bytes);
}

// A file a name that leads nowhere most likely means, and the hint that names it.
struct MeantFile {
    fs::path path;
    std::string hint;
};

// A name with its digits left out: pictures numbered in a series differ only there, and one
// missing from the series is no slip for another.
std::string WithoutDigits(const std::string& name) {
    // Only ASCII digits are removed, so "pic01.jpg" and "pic12.jpg" both give "pic.jpg".
    std::string kept;
    std::copy_if(name.begin(), name.end(), std::back_inserter(kept),
                 [](char c) { return c < '0' || c > '9'; });
    return kept;
}

std::string Stem(const std::string& name) {
    // Cuts at the last dot and lower-cases the rest, so "Photo.JPG" and "photo.bmp" share the stem
    // "photo". With no dot, rfind gives npos and substr keeps the whole name.
    return QString::fromStdString(name.substr(0, name.rfind('.'))).toLower().toStdString();
}

// The file of a missing name's folder that the name is a slip of the pen away from (not another
// number of a series), or else the one file of the folder with the same name but for its
// extension.
std::optional<MeantFile> NearestFile(const fs::path& missing) {
    std::error_code error;
    // A bare file name has an empty parent, so it is looked up in the current folder.
    const fs::path folder = missing.parent_path().empty() ? fs::path(".") : missing.parent_path();
    // The error_code overloads keep filesystem failures from throwing, and a folder that cannot be
    // read yields no suggestion.
    if (!fs::is_directory(folder, error)) {
        return std::nullopt;
    }
    const std::string wanted = ForDisplay(missing.filename().native());
    std::vector<std::string> names;
    std::vector<std::string> sameStem;
    std::map<std::string, fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) {
            continue;
        }
        const std::string name = DiskNameForDisplay(entry.path().filename().native());
        paths.emplace(name, entry.path());
        // Names that differ from the wanted one only in their digits are kept out of the spelling
        // candidates. With "pic05.jpg" missing, "pic04.jpg" is another picture of the series, not
        // a slip.
        if (WithoutDigits(name) != WithoutDigits(wanted)) {
            names.push_back(name);
        }
        if (Stem(name) == Stem(wanted)) {
            sameStem.push_back(name);
        }
    }
    // A near spelling wins. Otherwise the stem is used only when exactly one file shares it; with
    // two or more, no file is suggested.
    std::optional<std::string> nearest = NearestSpelling(wanted, names);
    if (!nearest && sameStem.size() == 1) {
        nearest = sameStem.front();
    }
    if (!nearest) {
        return std::nullopt;
    }
    // paths holds every regular file by its display name, so at() finds the chosen one. When two
    // files display the same, emplace kept the first.
    return MeantFile{paths.at(*nearest), "the folder holds \"" + *nearest + "\""};
}

// The name in the disc's code page when the content file holds it in UTF-8,
// letters beyond ASCII and all; nothing for any other name.
std::optional<std::string> Utf8NameIn1251(std::string_view name) {
    // Only a name with a byte at 0x80 or above can differ between UTF-8 and Windows-1251, so a
    // pure ASCII name gives nothing. FromUtf8 may also give nothing.
    const bool beyondAscii = std::any_of(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return beyondAscii ? CodePage1251::FromUtf8(name) : std::nullopt;
}

// What would mend a name that leads nowhere: a content file saved in UTF-8
// names files the disc holds in its own code page; otherwise a slip of the pen.
std::optional<MeantFile> MeantByMissingName(const std::string& contentFile, const std::string& name,
                                            const fs::path& resolved) {
    // The recoded name is tried first. If it leads to a regular file, the content file's encoding
    // is the cause and the hint asks for a resave. Otherwise a near file in the folder is sought.
    if (const std::optional<std::string> recoded = Utf8NameIn1251(name)) {
        std::error_code error;
        const fs::path found = PathResolver::ResolvePath(*recoded);
        if (fs::is_regular_file(found, error)) {
            return MeantFile{found, "the name is written in UTF-8; save " +
                                        ForDisplay(contentFile) + " as Windows-1251"};
        }
    }
    return NearestFile(resolved);
}

bool OnNoExecMount(const fs::path& path) {
    // A statvfs failure counts as no noexec flag, so a path that cannot be queried is not
    // reported.
    struct statvfs info {};
    return statvfs(path.c_str(), &info) == 0 && (info.f_flag & ST_NOEXEC) != 0;
}

std::vector<std::string> ShownNames(std::span<const std::string_view> names) {
    std::vector<std::string> shown;
    for (const std::string_view name : names) {
        shown.push_back(ForDisplay(std::string(name)));
    }
    return shown;
}

// The section of a list file a slip of the pen away from "@Main", when none is "@Main" itself.
std::optional<std::string> SettingsSectionSlip(const std::vector<std::string>& sections) {
    // Gives nothing when a section already equals "@Main" in any letter case. Otherwise it gives
    // the first section whose display form is near "@Main", in its raw spelling.
    const std::string settings = FoldedName(DiscPages::kListSettingsSection);
    if (std::any_of(sections.begin(), sections.end(), [&settings](const std::string& section) {
            return FoldedName(section) == settings;
        })) {
        return std::nullopt;
    }
    for (const std::string& section : sections) {
        if (NearestSpelling(DiscPages::kListSettingsSection, {ForDisplay(section)})) {
            return section;
        }
    }
    return std::nullopt;
}

// The sections of the menu file that the menu reads.
std::vector<std::string> MenuSections() {
    // The settings section comes first, then one section per entry from 1 to kMenuEntries. These
    // are the candidates for a misspelled menu section.
    std::vector<std::string> sections = {DiscPages::kMenuSettingsSection};
    for (int entry = 1; entry <= DiscPages::kMenuEntries; ++entry) {
        sections.push_back(DiscPages::MenuSection(entry));
    }
    return sections;
}

// What a page reads a section of a content file as, or nothing when no page reads it.
std::optional<DiscPages::TSection> SectionKind(TContentRole role, const std::string& section,
                                               bool isFirst) {
    // Sections are compared folded. In a list, every section other than the settings one counts as
    // an entry. An item file is read only in its first section. For an about file, the folded name
    // is compared with kAboutSection as written. An image list always gives nothing.
    const std::string folded = FoldedName(section);
    switch (role) {
        case TContentRole::Menu:
            if (folded == FoldedName(DiscPages::kMenuSettingsSection)) {
                return DiscPages::TSection::MenuSettings;
            }
            for (int entry = 1; entry <= DiscPages::kMenuEntries; ++entry) {
                if (folded == FoldedName(DiscPages::MenuSection(entry))) {
                    return DiscPages::TSection::MenuEntry;
                }
            }
            return std::nullopt;
        case TContentRole::About:
            return folded == DiscPages::kAboutSection ? std::optional(DiscPages::TSection::About)
                                                      : std::nullopt;
        case TContentRole::List:
            return folded == FoldedName(DiscPages::kListSettingsSection)
                       ? DiscPages::TSection::ListMain
                       : DiscPages::TSection::ListEntry;
        case TContentRole::ItemFile:
            return isFirst ? std::optional(DiscPages::TSection::Item) : std::nullopt;
        case TContentRole::ImageList:
            break;
    }
    return std::nullopt;
}

}  // namespace

const char* const DiscCheck::kMainPage = "main menu";
const char* const DiscCheck::kFontFolder = "data\\fonts";

void DiscCheck::Run() {
    findings_.Page(kMainPage);
    CheckFonts();
    CheckCursor();
    CheckMenu();
    CheckUnusedFiles();
}

// True only the first time an identity is seen. Pages pass their page name and content files pass
// "content " plus the file name, so the two kinds never collide.
bool DiscCheck::FirstVisit(const std::string& identity) {
    return visited_.insert(identity).second;
}

std::string AboutPageName(const std::string& file) {
    return "about page " + file;
}

std::string ItemPageName(const std::string& file, const std::string& section) {
    return "item page " + file + " [" + section + "]";
}

std::string ListPageName(const std::string& file) {
    return "list page " + file;
}

// The finding's message ends with effect, which tells what the reader would see in place of the
// absent value.
void DiscCheck::RequireKey(const Place& section, const DiscPages::Value& value,
                           const std::string& effect) {
    // A file whose encoding hides its sections says so once.
    if (value.IsAbsent() && !spoiledFiles_.contains(section.file)) {
        findings_.Add(TRule::ShowsErr, At(section, value),
                      "the key is missing or holds \"###ERR\": " + effect);
    }
}

// The files are registered only to see which faces they bring: the main
// window registers them itself when the pages are opened.
void DiscCheck::CheckFonts() {
    // Files are sorted into three lists by their index in kFontFiles, so AddFontFiles can find
    // runs of neighbouring files.
    std::vector<const char*> added;
    std::vector<std::size_t> missing;
    std::vector<std::size_t> broken;
    for (std::size_t index = 0; index < MainFormUnit::kFontFiles.size(); ++index) {
        const char* file = MainFormUnit::kFontFiles[index];
        if (!fs::exists(PathResolver::ResolvePath(file))) {
            missing.push_back(index);
        } else if (Ui::PrivateFonts::AddFontFile(file)) {
            added.push_back(file);
        } else {
            broken.push_back(index);
        }
    }
    AddFontFiles(TRule::FontMissing, missing,
                 "the font file is missing; its faces are drawn in substitutes", "missing",
                 "their faces are drawn in substitutes");
    AddFontFiles(TRule::FontBroken, broken, "the font file does not load; it adds no face",
                 "do not load", "they add no face");
    // With the files registered, each of the three faces is resolved. A face without a provider is
    // reported together with the substitute that SubstituteFace names for it.
    for (const char* face :
         {Assets::kRubricaFace, Assets::kPragmaticaFace, Assets::kPragmaticaCondFace}) {
        Ui::TFont font;
        font.SetName(face);
        if (!Ui::ResolveFont(font).faceFound) {
            findings_.Add(TRule::FaceSubstituted, {kMainPage, kFontFolder, "", ""},
                          std::string("no font file provides the face \"") + face +
                              "\"; it is drawn in \"" + std::string(Ui::SubstituteFace(face)) +
                              "\"");
        }
    }
    // Only the files added here are removed again, so the process's fonts are left as they were
    // found.
    for (const char* file : added) {
        Ui::PrivateFonts::RemoveFontFile(file);
    }
}

// A disc without its fonts lacks all eight alike: one finding names the
// files, a run of three or more next to each other as a range.
void DiscCheck::AddFontFiles(TRule rule, const std::vector<std::size_t>& files,
                             const std::string& one, const std::string& what,
                             const std::string& effect) {
    // One file gets its own finding at its own path, with the message passed in as one. No files
    // give nothing. Two or more give a single finding at the font folder.
    if (files.size() == 1) {
        findings_.Add(rule, {kMainPage, MainFormUnit::kFontFiles[files.front()], "", ""}, one);
        return;
    }
    if (files.empty()) {
        return;
    }
    // Keeps the part after the last backslash. With no backslash, rfind gives npos, npos + 1 wraps
    // to 0, and the whole name is kept.
    const auto name = [](std::size_t index) {
        const std::string_view file = MainFormUnit::kFontFiles[index];
        return std::string(file.substr(file.rfind('\\') + 1));
    };
    std::vector<std::string> names;
    // Walks runs of consecutive indexes. For indexes 0, 1, 2, 3, 5, 6, the run 0 to 3 becomes one
    // range "file0 to file3", and 5 and 6 are named singly, because a range needs at least three
    // files.
    for (std::size_t run = 0; run < files.size();) {
        std::size_t end = run + 1;
        while (end < files.size() && files[end] == files[end - 1] + 1) {
            ++end;
        }
        if (end - run >= 3) {
            names.push_back(name(files[run]) + " to " + name(files[end - 1]));
        } else {
            for (std::size_t index = run; index < end; ++index) {
                names.push_back(name(files[index]));
            }
        }
        run = end;
    }
    findings_.Add(
        rule, {kMainPage, kFontFolder, "", ""},
        Counted(files.size()) + " font files " + what + " (" + Enumerated(names) + "): " + effect);
}

// Existence is tested on the resolved path first, so a missing file and a file that does not load
// give different findings.
void DiscCheck::CheckCursor() {
    const Place place{kMainPage, MainFormUnit::kCursorFile, "", ""};
    const fs::path resolved = PathResolver::ResolvePath(MainFormUnit::kCursorFile);
    if (!fs::exists(resolved)) {
        findings_.Add(TRule::CursorMissing, place,
                      "the cursor file is missing; the standard arrow is shown");
        return;
    }
    if (!Pictures::LoadCursorFromFile(MainFormUnit::kCursorFile)) {
        findings_.Add(TRule::CursorBroken, place,
                      "the cursor file is damaged or no cursor; the standard arrow is shown");
    }
}

void DiscCheck::CheckMenu() {
    const std::string file = DiscPages::kMenuFile;
    // When the menu file cannot be used, it gets its one finding and nothing else of the menu is
    // checked.
    if (!CheckNamedFile({kMainPage, file, "", ""}, file, "the menu file",
                        ", so the menu shows no entry")) {
        return;
    }
    SurveyContentFile(kMainPage, file, TContentRole::Menu);
    const DiscPages::MenuSettings settings = DiscPages::ReadMenuSettings();
    // startEntry_ is set before the entries are walked, because CheckPageOfEntry words its error
    // box differently for the start entry.
    startEntry_ = settings.StartEntry();
    bool anyShown = false;
    for (int number = 1; number <= DiscPages::kMenuEntries; ++number) {
        // The call stands left of ||, so every entry is checked even after one has been shown.
        anyShown = CheckMenuEntry(DiscPages::ReadMenuEntry(number)) || anyShown;
    }
    if (!anyShown) {
        findings_.Add(TRule::EmptyMenu, {kMainPage, file, "", ""},
                      "no section Menu1 to Menu10 has both a Caption and an Action, so the "
                      "menu shows no entry");
    }
    CheckStartEntry(settings);
    RequireKey({kMainPage, file, DiscPages::kMenuSettingsSection, ""}, settings.exitComment,
               "the status line shows \"###ERR\" while the exit button is hovered");
}

// Returns whether the entry is shown. An entry with neither caption nor action is an empty slot.
// An entry lacking one of them is hidden and reported at the key it lacks.
bool DiscCheck::CheckMenuEntry(const DiscPages::MenuEntry& entry) {
    const Place place{kMainPage, DiscPages::kMenuFile, entry.Section(), ""};
    if (entry.caption.IsAbsent() && entry.action.IsAbsent()) {
        // An unused place of the menu.
        return false;
    }
    if (!entry.Shown()) {
        const DiscPages::Value& lacking = entry.caption.IsAbsent() ? entry.caption : entry.action;
        findings_.Add(TRule::HiddenEntry, WithKey(place, std::string(lacking.key)),
                      "the key is missing or holds \"###ERR\", so entry " +
                          std::to_string(entry.number) + " is hidden");
        return false;
    }
    RequireKey(place, entry.comment,
               "the status line shows \"###ERR\" while the entry is hovered or selected");
    CheckPageOfEntry(place, entry);
    return true;
}

// An action that opens no page is tested first for a letter-case slip of a known action, then for
// a spelling slip through CheckActionTypo. Only when both tests fail is it reported as unknown,
// and the entry's file is then not marked as meant.
void DiscCheck::CheckPageOfEntry(const Place& entryPlace, const DiscPages::MenuEntry& entry) {
    const Place place = WithKey(entryPlace, std::string(entry.action.key));
    const std::string& action = entry.action.text;
    if (entry.Opens() == DiscPages::TPage::None) {
        const auto slip =
            std::find_if(DiscPages::kPageActions.begin(), DiscPages::kPageActions.end(),
                         [&action](std::string_view known) {
                             return CaseFold::EqualsIgnoringCase(action, known);
                         });
        if (slip != DiscPages::kPageActions.end()) {
            findings_.Add(TRule::ActionCase, place,
                          "the action " + Quoted(action) +
                              " opens nothing: the shell knows it only in lower case",
                          "write \"" + std::string(*slip) + "\"");
        } else if (!CheckActionTypo(place, action)) {
            findings_.Add(TRule::UnknownAction, place,
                          "the action " + Quoted(action) +
                              " is none of \"about\", \"list\" and \"item\"; choosing "
                              "the entry opens nothing",
                          "the shell opens a page only for \"about\", \"list\" or \"item\"");
            return;
        }
        // The slip hides the page, but the files it names are meant all the same.
        if (!entry.parameter.IsAbsent()) {
            pagesMeant_.insert(entry.PageFile());
        }
        return;
    }
    const Place parameterPlace = WithKey(entryPlace, std::string(entry.parameter.key));
    // An item page without a section fails as it opens; the start entry's
    // page opens before the menu has set up the disc.
    const bool isStart = startEntry_ > 0 && entry.number == startEntry_;
    // Only an item page gets the error-box suffix; other pages get an empty one.
    const std::string errorBox =
        entry.Opens() != DiscPages::TPage::Item ? ""
        : isStart ? ", so the error box \"List index out of bounds (0)\" shows at start-up, and "
                    "the disc's fonts and cursor are then not installed"
                  : ", so choosing the entry shows the error box \"List index out of bounds (0)\"";
    if (entry.parameter.IsAbsent()) {
        findings_.Add(
            TRule::MissingKey, parameterPlace,
            "the key is missing, so the page reads \"data\\###ERR\", which is no file" + errorBox);
        return;
    }
    const std::string file = entry.PageFile();
    std::error_code error;
    // A name that leads off the disc is reported as such, not as a missing file. This covers an
    // absolute name with no regular file behind it, and a file that ClimbsOut flags.
    if ((IsAbsoluteName(entry.parameter.text) &&
         !fs::is_regular_file(PathResolver::ResolvePath(file), error)) ||
        ClimbsOut(file)) {
        AddAbsoluteName(parameterPlace, entry.parameter.text, DiscPages::PageFile(""),
                        "the page file", errorBox);
        return;
    }
    if (!CheckNamedFile(parameterPlace, file, "the page file", errorBox)) {
        return;
    }
    switch (entry.Opens()) {
        case DiscPages::TPage::About:
            CheckAboutPage(file);
            break;
        case DiscPages::TPage::List:
            CheckListPage(file);
            break;
        case DiscPages::TPage::Item:
            // An item page opens the file's first section, and a file with no section gets the
            // error-box finding instead.
            if (const std::optional<std::string> section = DiscPages::ItemSectionOf(file)) {
                CheckItemPage(file, *section, TContentRole::ItemFile);
            } else {
                findings_.Add(TRule::ErrorBox, parameterPlace,
                              "the file has no section" + errorBox);
            }
            break;
        case DiscPages::TPage::None:
            break;
    }
}

// Before the entry itself is looked at there are three outcomes: the key is absent; the value
// differs from StartEntry, so it is no number in range; or the value is 0, which selects nothing.
void DiscCheck::CheckStartEntry(const DiscPages::MenuSettings& settings) {
    const Place place{kMainPage, DiscPages::kMenuFile, DiscPages::kMenuSettingsSection,
                      std::string(settings.activeMenuItem.key)};
    if (settings.activeMenuItem.IsAbsent()) {
        findings_.Add(TRule::MissingKey, place,
                      "the key is missing, so no entry is selected at start");
        return;
    }
    const std::optional<std::int32_t> configured = settings.ConfiguredEntry();
    if (!configured || *configured != settings.StartEntry()) {
        findings_.Add(TRule::StartEntry, place,
                      Quoted(settings.activeMenuItem.text) + " is no entry number from 0 to " +
                          std::to_string(DiscPages::kMenuEntries) +
                          ", so no entry is selected at start");
        return;
    }
    if (settings.StartEntry() == 0) {
        return;
    }
    const DiscPages::MenuEntry entry = DiscPages::ReadMenuEntry(settings.StartEntry());
    const Place entryPlace{kMainPage, DiscPages::kMenuFile, entry.Section(), ""};
    // CheckMenuEntry stops at a hidden entry before its comment and page are checked, so the
    // selected hidden entry gets both checks here.
    if (!entry.Shown()) {
        // The hidden entry is selected all the same: its comment stands in the
        // status line and its action runs, once.
        findings_.Add(
            TRule::StartEntry, place,
            "the start entry " + std::to_string(entry.number) +
                " is hidden, as it lacks its Caption or Action, yet it is selected at "
                "start, so no entry shows as chosen",
            "give [" + entry.Section() + "] a Caption and an Action, or name a shown entry here");
        RequireKey(entryPlace, entry.comment, "the status line shows \"###ERR\" at start");
        CheckPageOfEntry(entryPlace, entry);
    }
}

void DiscCheck::CheckAboutPage(const std::string& file) {
    const std::string page = AboutPageName(file);
    // An about page reached from several entries gets one set of findings.
    if (!FirstVisit(page)) {
        return;
    }
    findings_.Page(page);
    SurveyContentFile(page, file, TContentRole::About);
    DiscPages::AboutPage about = DiscPages::ReadAboutPage(file);
    for (const DiscPages::Value* text : about.Values()) {
        RequireKey({page, file, DiscPages::kAboutSection, ""}, *text, "its label shows \"###ERR\"");
    }
}

void DiscCheck::CheckListPage(const std::string& file) {
    const std::string page = ListPageName(file);
    if (!FirstVisit(page)) {
        return;
    }
    findings_.Page(page);
    SurveyContentFile(page, file, TContentRole::List);
    // Entries are read in the order given by ListFormUnit::EntryNameLess, the order the list form
    // shows them in.
    const DiscPages::ListPage list = DiscPages::ReadListPage(file, ListFormUnit::EntryNameLess);
    // Without "@Main" the missing section is the one finding.
    if (std::find(list.entries.begin(), list.entries.end(), DiscPages::kListSettingsSection) !=
        list.entries.end()) {
        RequireKey({page, file, DiscPages::kListSettingsSection, ""}, list.title,
                   "the page title shows \"###ERR\"");
    }
    CheckListOrder({page, file, "", ""}, list);
    // An entry named as one earlier in the file reads that one's keys: its
    // page is the earlier one's, and repeated-section says why.
    std::vector<std::string> inFileOrder;
    // ReadDataSections gives the sections in file order. firstSpelling keeps, for each folded
    // name, the spelling written first.
    DataFileUnit::ReadDataSections(file, inFileOrder);
    std::map<std::string, std::string> firstSpelling;
    for (const std::string& section : inFileOrder) {
        firstSpelling.emplace(FoldedName(section), section);
    }
    for (const std::string& entry : list.ShownEntries()) {
        // "@Main" among the entries is the list-order finding's consequence.
        if (firstSpelling[FoldedName(entry)] == entry && entry != DiscPages::kListSettingsSection) {
            CheckListEntry(page, file, entry);
        }
    }
}

void DiscCheck::CheckListOrder(const Place& place, const DiscPages::ListPage& list) {
    const std::vector<std::string>& entries = list.entries;
    // main is the position of "@Main" among the sorted entries. Every entry before it sorts ahead
    // of it and is reported.
    const auto main = std::find(entries.begin(), entries.end(), DiscPages::kListSettingsSection);
    if (main == entries.end()) {
        // One finding for the cause: the title it would give, and the first
        // name in order, taken for "@Main" and never shown.
        std::vector<std::string> effects;
        if (list.title.IsAbsent()) {
            effects.push_back("the page title shows \"###ERR\"");
        }
        if (!entries.empty()) {
            effects.push_back("the entry " + Quoted(entries.front()) +
                              ", first in order, is never shown");
        }
        const std::optional<std::string> slip = SettingsSectionSlip(entries);
        findings_.Add(TRule::MissingSection, place,
                      "the file has no section \"@Main\"" +
                          (effects.empty() ? "" : ": " + Enumerated(effects)),
                      slip ? "write [@Main] for [" + ForDisplay(*slip) + "]"
                           : "add a section \"[@Main]\" with \"Title=...\"");
    }
    // The loop runs only when "@Main" exists. Only the first entry in order gets the clause that
    // it is never shown.
    for (auto entry = entries.begin(); main != entries.end() && entry != main; ++entry) {
        findings_.Add(TRule::ListOrder, {place.page, place.file, *entry, ""},
                      std::string("the entry sorts before \"@Main\", so \"@Main\" shows in the "
                                  "list, where it opens a page of \"###ERR\"") +
                          (entry == entries.begin() ? " and this entry is never shown" : ""));
    }
    CheckUnreachableEntries(place, list);
}

// A list that outgrows the page loses all its later entries at once: one
// finding, at the first of them, says which.
void DiscCheck::CheckUnreachableEntries(const Place& place, const DiscPages::ListPage& list) {
    const std::span<const std::string> lost = list.UnreachableEntries();
    if (lost.empty()) {
        return;
    }
    // The lost entries are the tail of entries. With 30 entries and 5 lost, indexes 25 to 29 are
    // lost.
    const std::size_t first = list.entries.size() - lost.size();
    const std::size_t last = list.entries.size() - 1;
    const std::string shows =
        "the list shows " + std::to_string(DiscPages::kShownListEntries) + " entries; ";
    const Place at{place.page, place.file, lost.front(), ""};
    if (first == last) {
        findings_.Add(
            TRule::UnreachableEntry, at,
            shows + "this one, number " + Counted(first) + " in order, can never be reached");
        return;
    }
    std::vector<std::string> names;
    for (const std::string& entry : lost) {
        // Names are listed up to kNamedEntries, and only while each display name is at most
        // kShortName long. The first long name stops the listing.
        if (names.size() == kNamedEntries || ForDisplay(entry).size() > kShortName) {
            break;
        }
        names.push_back(Quoted(entry));
    }
    // When a long name cut the list short of kNamedEntries, or of all lost entries when fewer are
    // lost, no names are given rather than a partial list.
    if (names.size() < std::min(kNamedEntries, lost.size())) {
        names.clear();
    }
    const std::size_t unnamed = lost.size() - names.size();
    // When some but not all lost entries are named, the rest are summed up as a count followed by
    // " more".
    if (!names.empty() && unnamed > 0) {
        names.push_back(Counted(unnamed) + " more");
    }
    findings_.Add(TRule::UnreachableEntry, at,
                  shows + "entries " + Counted(first) + " to " + Counted(last) + " in order, " +
                      Counted(lost.size()) + " of them, can never be reached" +
                      (names.empty() ? "" : ": " + Enumerated(names)));
}

void DiscCheck::CheckListEntry(const std::string& page, const std::string& file,
                               const std::string& section) {
    const DiscPages::ListEntry entry = DiscPages::ReadListEntry(file, section);
    // An entry that CheckEntryChoice flags still has its item page queued for drawing, but that
    // page gets none of the item-page checks.
    if (CheckEntryChoice(page, file, entry)) {
        // The page the slip opens is drawn for the editor to see; what is
        // wrong with it is the slip's finding.
        const std::string itemPage = ItemPageName(file, section);
        if (FirstVisit(itemPage)) {
            itemPages_.push_back({itemPage, file, section});
        }
        return;
    }
    // An entry with a command checks only that command; any other entry opens an item page read
    // from the list file.
    if (const DiscPages::Value* command = entry.Command()) {
        CheckCommand({page, file, section, std::string(command->key)}, command->text);
        return;
    }
    CheckItemPage(file, section, TContentRole::List);
}

void DiscCheck::CheckItemPage(const std::string& file, const std::string& section,
                              TContentRole fileRole) {
    const std::string page = ItemPageName(file, section);
    if (!FirstVisit(page)) {
        return;
    }
    findings_.Page(page);
    // The survey is keyed by file, so an item file shared by several sections is surveyed once,
    // under the first page that reaches it.
    SurveyContentFile(page, file, fileRole);
    const DiscPages::Item item = DiscPages::ReadItem(file, section);
    const Place place{page, file, section, ""};
    RequireKey(place, item.titleA, "the title shows \"###ERR\"");
    RequireKey(place, item.infoB, "the description shows \"###ERR\"");
    if (item.NamesIcon()) {
        CheckPicture(At(place, item.icon), item.icon.text, "the icon");
    }
    // An article that fails takes the gallery and the print buttons with
    // it: its finding says so, in place of one finding for each.
    std::vector<std::string> effects;
    // The gallery and print-button effects are gathered first so that a failing article's finding
    // can name them.
    if (item.imageList.IsSet()) {
        effects.push_back("the gallery is never shown");
    }
    for (const DiscPages::ItemButton* button : {&item.buttonA, &item.buttonB}) {
        if (button->Shown() && button->Prints()) {
            effects.push_back("the button " + Quoted(button->caption.text) + " prints nothing");
        }
    }
    // CheckArticle runs only when an article is named, and its consequence text carries the
    // effects gathered above.
    const bool articleLoads =
        item.NamesArticle() && CheckArticle(At(place, item.article), item.article.text,
                                            effects.empty() ? "" : ", so " + Enumerated(effects));
    // articleFailed tells a named article that fails apart from no article at all. Only with no
    // article does an image list get the NeverActs finding.
    const bool articleFailed = item.NamesArticle() && !articleLoads;
    if (item.ShowsGallery(articleLoads)) {
        CheckImageList(At(place, item.imageList), item.imageList.text);
    } else if (item.imageList.IsSet() && !articleFailed) {
        findings_.Add(TRule::NeverActs, At(place, item.imageList),
                      "no article shows, so the gallery is never shown");
    }
    // Passing articleLoads || articleFailed keeps print buttons quiet when the article fails,
    // because that failure's message already names them.
    CheckActionButton(place, item.buttonA, articleLoads || articleFailed);
    CheckActionButton(place, item.buttonB, articleLoads || articleFailed);
    // Every item page that is checked is queued in itemPages_, whatever its findings.
    itemPages_.push_back({page, file, section});
}

void DiscCheck::CheckActionButton(const Place& item, const DiscPages::ItemButton& button,
                                  bool articleLoads) {
    // A button that is not shown is never checked. A printing button needs a loaded article, and
    // any other action is checked as a command.
    if (!button.Shown()) {
        return;
    }
    const Place place = At(item, button.action);
    if (button.Prints()) {
        if (!articleLoads) {
            findings_.Add(TRule::NeverActs, place,
                          "the button prints the article, but no article shows, so it "
                          "does nothing");
        }
        return;
    }
    CheckCommand(place, button.action.text);
}

// Returns true once the article file exists and can be read, even when it is damaged or not RTF.
// It returns false only when the file is missing or cannot be read.
bool DiscCheck::CheckArticle(const Place& place, const std::string& name,
                             const std::string& consequence) {
    const std::optional<fs::path> resolved =
        CheckNamedFile(place, name, "the article", consequence);
    if (!resolved) {
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = Ui::TRichEdit::ReadArticle(name);
    if (!bytes) {
        findings_.Add(TRule::ArticleUnreadable, place, "the article cannot be read" + consequence);
        return false;
    }
    // RTF cut short reads only in part: the length is the cause.
    const bool isCut = CheckArticleLength(place, *resolved);
    const std::optional<RichText::Document> rich = RichText::ReadRtf(*bytes);
    // When RTF reading fails and CheckArticleIsDocument reports the bytes, that finding stands
    // alone and no encoding or RTF checks follow.
    if (!rich && CheckArticleIsDocument(findings_, place, *bytes)) {
        return true;
    }
    CheckArticleEncoding(findings_, place, *bytes, rich.has_value());
    if (rich) {
        // A partial read is reported only when the length check found no cut, so a cut file gives
        // one finding, not two.
        if (!rich->readCompletely && !isCut) {
            findings_.Add(TRule::RtfDamaged, place,
                          "the RTF could be read only in part (" + rich->damage + ")");
        }
    } else {
        findings_.Add(TRule::NotRtf, place, "the article is not RTF and is shown as plain text",
                      "save it as RTF for its formatting to show");
    }
    return true;
}

void DiscCheck::CheckImageList(const Place& place, const std::string& name) {
    if (!CheckNamedFile(place, name, "the image list")) {
        return;
    }
    // The image list is surveyed with the ImageList role, so its repeated or unread names are not
    // reported.
    SurveyContentFile(place.page, name, TContentRole::ImageList);
    const std::vector<std::string> pictures = DiscPages::ReadImageList(name);
    if (pictures.empty()) {
        findings_.Add(TRule::EmptyGallery, place,
                      "the image list names no picture, so no gallery shows");
    }
    for (const std::string& picture : pictures) {
        // Each picture's finding is placed under the image list file, with the picture name as its
        // section.
        CheckPicture({place.page, name, picture, ""}, picture, "the gallery picture");
    }
}

void DiscCheck::CheckPicture(const Place& place, const std::string& name, const char* what) {
    // A name without an extension is an empty picture: no file is opened.
    if (Pictures::ExtensionOf(name).empty()) {
        // A name without an extension still gets a suggested file from its folder, and that file
        // is noted as named.
        const std::optional<MeantFile> meant = NearestFile(PathResolver::ResolvePath(name));
        findings_.Add(TRule::PictureNoExtension, place,
                      std::string(what) + " " + Quoted(name) +
                          " has no extension, so it is an empty picture and the frame "
                          "shows nothing",
                      meant ? meant->hint : std::string());
        if (meant) {
            NoteNamedFile(meant->path);
        }
        return;
    }
    const std::optional<fs::path> resolved = CheckNamedFile(place, name, what);
    if (!resolved) {
        return;
    }
    // Pages share pictures; each file is loaded once.
    auto known = pictureLoads_.find(resolved->native());
    if (known == pictureLoads_.end()) {
        PictureLoad load = LoadAsItemPage(name);
        // Only the outcome is kept: the decoded graphic is dropped before the load is cached.
        load.graphic.reset();
        known = pictureLoads_.emplace(resolved->native(), std::move(load)).first;
    }
    const PictureLoad& outcome = known->second;
    // When JudgePicture gives a verdict, it takes the place of the general reports below.
    if (const std::optional<PictureVerdict> verdict = JudgePicture(outcome, what, name)) {
        findings_.Add(verdict->rule, place, verdict->message, verdict->hint);
        return;
    }
    if (!outcome.problem) {
        return;
    }
    const std::string failure = FailureText(outcome);
    // beyondLimits tells a picture that is too large apart from one that cannot be read at all.
    if (outcome.beyondLimits) {
        findings_.Add(TRule::PictureTooLarge, place,
                      std::string(what) + " " + Quoted(name) + " is " +
                          DescribeBeyondLimits(*outcome.beyondLimits) + ", so it" + failure);
        return;
    }
    findings_.Add(TRule::PictureUnreadable, place,
                  std::string(what) + " " + Quoted(name) + failure);
}

void DiscCheck::CheckCommand(const Place& place, const std::string& command) {
    // The checks run in a fixed order: missing value, empty value, address, name off the disc,
    // folder, program with arguments, and then the kind of the file.
    if (IsMissing(command)) {
        findings_.Add(TRule::MissingKey, place,
                      "the key is missing or holds \"###ERR\", so \"###ERR\" is handed to the "
                      "desktop, which opens nothing");
        return;
    }
    if (command.empty()) {
        findings_.Add(TRule::EmptyCommand, place,
                      "the command is empty, so the desktop is handed nothing to open");
        return;
    }
    // An address is the desktop's to open, as the old shell handed it on.
    if (command.find("://") != std::string::npos || command.starts_with("mailto:")) {
        CheckOpener(place);
        return;
    }
    if (LeadsOffDisc(command)) {
        AddAbsoluteName(place, command, "", "the command's file", "");
        return;
    }
    const fs::path resolved = PathResolver::ResolvePath(command);
    std::error_code error;
    if (fs::is_directory(resolved, error)) {
        CheckOpener(place);
        return;
    }
    // The shell hands the whole value on as one file name, arguments and all.
    const std::size_t blank = command.find(' ');
    // This case applies only when the whole value is no file but its first word is one. For
    // "setup.exe /s" with setup.exe on the disc, the finding explains that the value is not split
    // into program and arguments.
    if (!fs::exists(resolved, error) && blank != std::string::npos) {
        const std::string program = command.substr(0, blank);
        const fs::path programFile = PathResolver::ResolvePath(program);
        if (fs::is_regular_file(programFile, error)) {
            NoteNamedFile(programFile);
            findings_.Add(TRule::MissingFile, place,
                          "the command's file " + Quoted(command) +
                              " does not exist: the shell takes the whole value for one file "
                              "name, and runs no program with arguments",
                          "name " + ForDisplay(program) +
                              " alone, or a script on the disc that runs it with its arguments");
            return;
        }
    }
    if (!CheckResolvedFile(place, command, resolved, "the command's file")) {
        return;
    }
    // A Windows program needs wine, a native program needs a mount that allows running it, and a
    // document or a missing kind needs xdg-open. A document that holds a program but lacks the
    // executable mark is reported instead.
    switch (SysReq::KindOf(resolved)) {
        case SysReq::TCommandKind::WindowsProgram:
            if (!SysReq::FindProgram("wine")) {
                findings_.Add(TRule::NoWine, place,
                              "a Windows program, and this machine has no Wine to run it");
            }
            break;
        case SysReq::TCommandKind::NativeProgram:
            if (OnNoExecMount(resolved)) {
                findings_.Add(TRule::NoExecMount, place,
                              "the program lies on a mount that forbids running programs");
            }
            break;
        case SysReq::TCommandKind::Document:
            if (SysReq::HoldsProgram(resolved)) {
                findings_.Add(TRule::NotExecutable, place,
                              "the program " + Quoted(command) +
                                  " is not marked executable, so the desktop opens it as a "
                                  "document instead of running it",
                              "mark it executable (chmod +x), and make the disc image with "
                              "Rock Ridge so that the mark is kept");
                break;
            }
            CheckOpener(place);
            break;
        case SysReq::TCommandKind::Missing:
            CheckOpener(place);
            break;
    }
}

void DiscCheck::CheckOpener(const Place& place) {
    if (!SysReq::FindProgram("xdg-open")) {
        findings_.Add(TRule::NoXdgOpen, place,
                      "the desktop opens this with xdg-open, which this machine lacks");
    }
}

// Returns the resolved path of a regular file. A name that leads off the disc, or to nothing
// usable, gets a finding and nothing is returned.
std::optional<fs::path> DiscCheck::CheckNamedFile(const Place& place, const std::string& name,
                                                  const char* what,
                                                  const std::string& consequence) {
    if (LeadsOffDisc(name)) {
        AddAbsoluteName(place, name, "", what, consequence);
        return std::nullopt;
    }
    fs::path resolved = PathResolver::ResolvePath(name);
    if (!CheckResolvedFile(place, name, resolved, what, consequence)) {
        return std::nullopt;
    }
    return resolved;
}

bool DiscCheck::CheckResolvedFile(const Place& place, const std::string& name,
                                  const fs::path& resolved, const char* what,
                                  const std::string& consequence) {
    std::error_code error;
    // Something that exists but is no regular file, such as a folder, is reported as NotAFile.
    // Anything else is missing, with a suggestion when a near file is found.
    if (!fs::is_regular_file(resolved, error)) {
        if (fs::exists(resolved, error)) {
            findings_.Add(TRule::NotAFile, place,
                          std::string(what) + " " + Quoted(name) + " is not a file" + consequence);
        } else {
            // The file meant is named all the same: it is no unused file.
            const std::optional<MeantFile> meant = MeantByMissingName(place.file, name, resolved);
            findings_.Add(TRule::MissingFile, place,
                          std::string(what) + " " + Quoted(name) + " does not exist" + consequence,
                          meant ? meant->hint : std::string());
            if (meant) {
                NoteNamedFile(meant->path);
            }
        }
        return false;
    }
    // Only a file that resolves to a regular file is noted here.
    NoteNamedFile(resolved);
    return true;
}

void DiscCheck::SurveyContentFile(const std::string& page, const std::string& file,
                                  TContentRole role) {
    // The survey is keyed on the file, not the page, so a file shared by pages is surveyed once
    // and its findings fall under the first page that reaches it.
    if (!FirstVisit("content " + file)) {
        return;
    }
    const TContentText text = CheckContentEncoding(findings_, page, file);
    // A file that is not wholly readable joins spoiledFiles_, which stops RequireKey from adding a
    // finding for each key that the encoding hides.
    if (text != TContentText::Readable) {
        spoiledFiles_.insert(file);
    }
    ContentSurvey survey;
    DataFileUnit::ScanContentFile(file, survey);
    // lines_ keeps each section under its exact spelling and under its folded name, and each key
    // under its section and folded key. emplace never overwrites, so the first line of each name
    // is kept.
    ContentLines& lines = lines_[file];
    for (std::size_t index = 0; index < survey.sections.size(); ++index) {
        lines.sections.emplace(survey.sections[index], survey.sectionLines[index]);
        lines.foldedSections.emplace(FoldedName(survey.sections[index]),
                                     survey.sectionLines[index]);
    }
    for (const ContentSurvey::KeyLine& key : survey.keyLines) {
        lines.keys.emplace(std::pair(survey.sections[key.sectionIndex], key.foldedKey), key.line);
    }
    CheckSectionList(page, file, survey.sections);
    // For a garbled file, only the encoding and section-list findings are made.
    if (text == TContentText::Garbled) {
        return;
    }
    // Image lists name the same picture twice on purpose.
    if (role != TContentRole::ImageList) {
        CheckRepeatedSections(page, file, role, survey.sections, survey.sectionLines);
        CheckUnreadNames(page, file, role, survey.sections, survey.keyLines);
    }
    for (const ContentSurvey::KeyAt& value : survey.longValues) {
        findings_.Add(TRule::ValueTooLong, {page, file, value.section, value.key},
                      "the value is " + std::to_string(value.length) +
                          " bytes long and is cut at " +
                          std::to_string(DataFileUnit::kMaxValueLength));
    }
    for (const ContentSurvey::KeyAt& key : survey.repeatedKeys) {
        findings_.Add(TRule::RepeatedKey, {page, file, key.section, key.key, key.line},
                      "the key is written again in this section; only its first value counts");
    }
}

// Sections and keys no page reads are mostly slips of the pen, which leave
// what the editor meant unread: the nearest name the page reads is the hint.
void DiscCheck::CheckUnreadNames(const std::string& page, const std::string& file,
                                 TContentRole role, const std::vector<std::string>& sections,
                                 const std::vector<SurveyedKey>& keys) {
    std::set<std::string> seen;
    std::vector<std::optional<DiscPages::TSection>> kinds;
    // A slip in "@Main" is the missing section's finding, its keys the settings'.
    const std::optional<std::string> settingsSlip =
        role == TContentRole::List ? SettingsSectionSlip(sections) : std::nullopt;
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const std::string& section = sections[index];
        // Comparing a string with the optional is true only when a slip was found and equals this
        // section. That section is then read as the list settings, so its keys are checked against
        // the settings keys.
        kinds.push_back(section == settingsSlip ? DiscPages::TSection::ListMain
                                                : SectionKind(role, section, index == 0));
        // A section written again is reported as such; it is never read either way.
        if (!seen.insert(FoldedName(section)).second) {
            // A repeated section gets no kind, so its keys are skipped below as well.
            kinds.back().reset();
            continue;
        }
        if (kinds.back()) {
            continue;
        }
        const Place place{page, file, section, ""};
        // An item file is read only in its first section, so any other section is unread and gets
        // no spelling hint.
        if (role == TContentRole::ItemFile) {
            findings_.Add(TRule::UnknownSection, place,
                          "the menu's item entry shows only the file's first section, " +
                              Quoted(sections.front()) + ", so this one is never read");
            continue;
        }
        const bool isMenu = role == TContentRole::Menu;
        const std::optional<std::string> nearest = NearestSpelling(
            ForDisplay(section),
            isMenu ? MenuSections() : std::vector<std::string>{DiscPages::kAboutSection});
        findings_.Add(TRule::UnknownSection, place,
                      isMenu ? "the menu reads only [Main] and [Menu1] to [Menu10], so this "
                               "section is never read"
                             : "the about page reads only [about], so this section is never read",
                      nearest ? "write [" + *nearest + "]" : std::string());
    }
    // written holds every key present under each section index. It is used to tell whether the key
    // a slip points to is also written.
    std::set<std::pair<std::size_t, std::string>> written;
    for (const SurveyedKey& key : keys) {
        written.emplace(key.sectionIndex, key.foldedKey);
    }
    for (const SurveyedKey& key : keys) {
        const std::optional<DiscPages::TSection> kind = kinds[key.sectionIndex];
        if (!kind) {
            continue;
        }
        const std::span<const std::string_view> read = DiscPages::KeysRead(*kind);
        const bool isRead = std::any_of(read.begin(), read.end(), [&key](std::string_view name) {
            return CaseFold::EqualsIgnoringCase(key.key, name);
        });
        if (isRead) {
            continue;
        }
        // Key names are short, and a slip in one is mostly a swap and a letter more or less.
        const std::optional<std::string> nearest =
            NearestSpelling(ForDisplay(key.key), ShownNames(read), 2);
        // What the slip leaves out is the page's to lack: the key meant is not written.
        const bool meantIsMissing =
            nearest &&
            !written.contains({key.sectionIndex,
                               FoldedName(CodePage1251::FromUtf8(*nearest).value_or(*nearest))});
        findings_.Add(
            TRule::UnknownKey, {page, file, sections[key.sectionIndex], key.key},
            "no page reads this key in this section, so its value is never used" +
                (meantIsMissing ? ", and the section has no \"" + *nearest + "\"" + " of its own"
                                : std::string()),
            nearest ? "write \"" + *nearest + "\"" : std::string());
    }
}

std::size_t DiscCheck::LineOf(const Finding& finding) const {
    const auto file = lines_.find(finding.file);
    // Gives 0 when the file was never surveyed or the finding names no section. A key's line is
    // used when the key is found; otherwise the section's line is used.
    if (file == lines_.end() || finding.section.empty()) {
        return 0;
    }
    const ContentLines& lines = file->second;
    // A section written twice is met under its own spelling first, so that a
    // finding on the later one points at it.
    auto section = lines.sections.find(finding.section);
    if (section == lines.sections.end()) {
        section = lines.foldedSections.find(FoldedName(finding.section));
        if (section == lines.foldedSections.end()) {
            return 0;
        }
    }
    if (!finding.key.empty()) {
        // After a folded match, section->first is the folded name, so the key is found only when
        // the section was written in that form. Otherwise the section's own line is returned.
        const auto key = lines.keys.find({section->first, FoldedName(finding.key)});
        if (key != lines.keys.end()) {
            return key->second;
        }
    }
    return section->second;
}

void DiscCheck::CheckSectionList(const std::string& page, const std::string& file,
                                 const std::vector<std::string>& sections) {
    std::vector<std::string> listed;
    DataFileUnit::ReadDataSections(file, listed);
    // The reader's list, limited to kSectionListBytes, is compared with the full survey. With 10
    // sections, 6 listed and the sixth cut, one finding falls at the sixth section and another at
    // the seventh, saying that it and the 3 after it are never listed.
    std::size_t whole = std::min(listed.size(), sections.size());
    const bool lastIsCut = whole > 0 && listed[whole - 1] != sections[whole - 1];
    if (lastIsCut) {
        --whole;
        findings_.Add(TRule::SectionListFull, {page, file, sections[whole], ""},
                      "the section list ends at " +
                          std::to_string(DataFileUnit::kSectionListBytes) +
                          " bytes inside this name: it is listed cut short, and the cut name "
                          "reads nothing");
    }
    const std::size_t firstLost = whole + (lastIsCut ? 1 : 0);
    if (firstLost < sections.size()) {
        findings_.Add(
            TRule::SectionListFull, {page, file, sections[firstLost], ""},
            "the section list ends at " + std::to_string(DataFileUnit::kSectionListBytes) +
                " bytes: this section and the " + std::to_string(sections.size() - firstLost - 1) +
                " after it are never listed");
    }
}

// Sections are found by name without regard to letter case, so only the
// first of a name is ever read.
void DiscCheck::CheckRepeatedSections(const std::string& page, const std::string& file,
                                      TContentRole role, const std::vector<std::string>& sections,
                                      const std::vector<std::size_t>& sectionLines) {
    std::map<std::string, const std::string*> first;
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const std::string& section = sections[index];
        // emplace keeps the pointer to the first spelling, so each later repeat quotes the name as
        // first written. The pointers stay valid because sections is not changed during the loop.
        const auto [earlier, isFirst] = first.emplace(FoldedName(section), &section);
        if (!isFirst) {
            findings_.Add(TRule::RepeatedSection, {page, file, section, "", sectionLines[index]},
                          "a section named " + Quoted(*earlier->second) +
                              " stands earlier in the file, so this one is never read" +
                              (role == TContentRole::List
                                   ? "; the list shows the name twice, and both open the "
                                     "earlier one's page"
                                   : ""));
        }
    }
}

}  // namespace DemoCdCheck
