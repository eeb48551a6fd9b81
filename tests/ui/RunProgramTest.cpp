/*
 * Checks how SysReq::RunProgram turns a command into one process start. A RecordingLauncher stands
 * in for the real launcher and records each program, argument list and working directory, and a
 * PathOverride fixes PATH so each row decides whether a wine program can be found. WriteDisc lays
 * out documents, scripts, Windows programs and a fake wine; each table row runs one command on
 * that disc and expects one launch, with {root} and {wine} expanded first. A last test checks that
 * launching minimises both the menu form and a modal page shown over it.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DiscFixture.h"
#include "shell/SysReq.h"
#include "ui/TForm.h"

namespace {

namespace fs = std::filesystem;

class PlainForm : public Ui::TForm {
  public:
    // The owner is passed on, so one form can be created over another.
    explicit PlainForm(Ui::TForm* owner = nullptr) : Ui::TForm(owner) { SetClientSize(200, 100); }
};

struct Launched {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;
};

// Replaces the launcher for one test and puts the program's own back after it.
class RecordingLauncher {
  public:
    RecordingLauncher() {
        // Later launches go to this lambda instead of starting processes, so the rows run commands
        // without opening anything.
        SysReq::SetLauncher([this](const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::string& workingDirectory) {
            launched.push_back({program, arguments, workingDirectory});
        });
    }
    // The lambda holds this object's address, so copies are refused; the destructor resets the
    // launcher so later tests are not recorded into a destroyed object.
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;
    ~RecordingLauncher() { SysReq::SetLauncher(nullptr); }

    std::vector<Launched> launched;
};

// Sets PATH to one folder while it lives, so that the test decides whether
// Wine (or anything else) is installed.
class PathOverride {
  public:
    explicit PathOverride(const fs::path& folder) {
        // An unset PATH is remembered as absent, so the destructor unsets it again instead of
        // leaving an empty value.
        if (const char* path = std::getenv("PATH")) {
            previous_ = path;
        }
        // The only folder on PATH is either wine, holding the fake wine, or the empty nowine.
        setenv("PATH", folder.c_str(), 1);
    }
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;
    // Restores PATH when the object goes out of scope, after the call it covered.
    ~PathOverride() {
        if (previous_) {
            setenv("PATH", previous_->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }

  private:
    std::optional<std::string> previous_;
};

void WriteExecutable(const Testing::DiscFixture& disc, std::string_view relativePath,
                     std::string_view bytes) {
    disc.Write(relativePath, bytes);
    // Read and execute for everyone plus write for the owner, the 0755 mode, so these files carry
    // execute bits.
    fs::permissions(disc.Root() / relativePath, fs::perms::owner_all | fs::perms::group_exec |
                                                    fs::perms::group_read | fs::perms::others_exec |
                                                    fs::perms::others_read);
}

// 5 characters of "data\", 70 of name and 4 of ".txt" make 79; the other is 5 + 191 + 4 = 200.
const std::string kName79 = "data\\" + std::string(70, 'n') + ".txt";
const std::string kName200 = "data\\" + std::string(191, 'n') + ".txt";

// Stored UTF-8 names that the Cyrillic rows' commands must resolve to.
const std::string kReadMeUtf8 =
    "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B/"
    "\xD0\x9F\xD1\x80\xD0\xBE\xD1\x87\xD1\x82\xD0\xB8 \xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8F.txt";
const std::string kScriptUtf8 =
    "\xD0\x94\xD0\xB5\xD0\xBC\xD0\xBE/\xD0\xB7\xD0\xB0\xD0\xBF\xD1\x83\xD1\x81\xD0\xBA.sh";

// The disc every launch row runs on: documents, programs and a fake Wine.
void WriteDisc(const Testing::DiscFixture& disc) {
    disc.Write("data/Readme.txt", "text");
    disc.Write("Demo Game/Read Me.txt", "text");
    disc.Write("data/it's \"here\".txt", "text");
    disc.Write("data/$(touch injected).txt", "text");
    disc.Write("-help.txt", "text");
    disc.Write("data/SETUP.EXE", "MZ");
    disc.Write("data/Game.Msi", "MZ");
    disc.Write("data/" + std::string(70, 'n') + ".txt", "text");
    disc.Write("data/" + std::string(191, 'n') + ".txt", "text");
    WriteExecutable(disc, "data/setup.sh", "#!/bin/sh\ntouch ran\n");
    // Every file on a disc without Unix permissions carries execute bits.
    WriteExecutable(disc, "data/notes.txt", "not a program");
    // A script that does nothing; only its path matters, as the program that rows with wine
    // expect.
    WriteExecutable(disc, "wine/wine", "#!/bin/sh\n");
    // Cyrillic names as a Linux mount shows them (UTF-8: "Документы/Прочти меня.txt",
    // "Демо/запуск.sh") and as a copy of a Windows disc keeps them (Windows-1251: "Игра.exe").
    disc.Write(kReadMeUtf8, "text");
    WriteExecutable(disc, kScriptUtf8, "#!/bin/sh\n");
    // This name is stored as single-byte text rather than UTF-8.
    disc.Write("data/\xC8\xE3\xF0\xE0.exe", "MZ");
    // An empty folder, used as PATH when a row says wine is not installed.
    fs::create_directories(disc.Root() / "nowine");
}

struct LaunchCase {
    const char* name;
    std::string command;
    bool wineInstalled;
    // "{root}" stands for the disc's root and "{wine}" for the fake Wine.
    std::string program;
    std::vector<std::string> arguments;
};

// Names the row by its command in the test's output instead of its bytes.
void PrintTo(const LaunchCase& row, std::ostream* out) {
    *out << row.command;
}

// Each placeholder is replaced everywhere, searching again from the start after each replacement;
// {root} is the process's current folder, which the rows treat as the disc's root.
std::string Expand(std::string text) {
    const std::string root = fs::current_path().native();
    for (const auto& [placeholder, value] :
         {std::pair<std::string, std::string>{"{root}", root}, {"{wine}", root + "/wine/wine"}}) {
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder)) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

class Launch : public testing::TestWithParam<LaunchCase> {};

TEST_P(Launch, HandsOneResolvedFileToTheRightProgram) {
    const LaunchCase& row = GetParam();
    Testing::DiscFixture disc;
    WriteDisc(disc);
    // Lives for the whole test, so RunProgram sees only the chosen folder on PATH.
    const PathOverride path(disc.Root() / (row.wineInstalled ? "wine" : "nowine"));
    RecordingLauncher launcher;

    SysReq::RunProgram(Expand(row.command));

    std::vector<std::string> arguments;
    for (const std::string& argument : row.arguments) {
        arguments.push_back(Expand(argument));
    }
    // Every row, even a missing file or key, expects exactly one launch.
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0].program, Expand(row.program));
    EXPECT_EQ(launcher.launched[0].arguments, arguments);
    EXPECT_EQ(launcher.launched[0].workingDirectory, fs::current_path().native());
    // Several rows carry $(...), backticks or a semicolon; if any of them ran as a shell command,
    // a file named injected would appear in the current folder.
    EXPECT_FALSE(fs::exists("injected"));
}

// Rows expect backslashes turned into slashes, each part matched to the disc's letter case, and
// names that do not exist passed on as given after the same slash change. Documents, folders and
// unresolved commands go to xdg-open. An executable script runs itself with no arguments, but an
// execute bit alone on a .txt does not make it a program. .exe and .msi files go to wine only when
// wine is on PATH and the file exists, .msi through msiexec /i. A leading dash gets ./ in front.
INSTANTIATE_TEST_SUITE_P(
    RunProgram, Launch,
    testing::Values(
        LaunchCase{"Relative", "data/Readme.txt", false, "xdg-open", {"data/Readme.txt"}},
        LaunchCase{
            "Absolute", "{root}/data/Readme.txt", false, "xdg-open", {"{root}/data/Readme.txt"}},
        LaunchCase{"Backslashes", "data\\Readme.txt", false, "xdg-open", {"data/Readme.txt"}},
        LaunchCase{"WrongLetterCase", "DATA\\README.TXT", false, "xdg-open", {"data/Readme.txt"}},
        LaunchCase{
            "Spaces", "demo game\\read me.txt", false, "xdg-open", {"Demo Game/Read Me.txt"}},
        LaunchCase{
            "Quotes", "data\\it's \"here\".txt", false, "xdg-open", {"data/it's \"here\".txt"}},
        LaunchCase{"SubstitutionInAFileName",
                   "data\\$(touch injected).txt",
                   false,
                   "xdg-open",
                   {"data/$(touch injected).txt"}},
        LaunchCase{"Semicolon", "a;touch injected", false, "xdg-open", {"a;touch injected"}},
        LaunchCase{"Substitution", "$(touch injected)", false, "xdg-open", {"$(touch injected)"}},
        LaunchCase{"Backticks", "`touch injected`", false, "xdg-open", {"`touch injected`"}},
        LaunchCase{"LeadingDash", "-help.txt", false, "xdg-open", {"./-help.txt"}},
        LaunchCase{"Exactly79Characters",
                   kName79,
                   false,
                   "xdg-open",
                   {"data/" + std::string(70, 'n') + ".txt"}},
        LaunchCase{"200Characters",
                   kName200,
                   false,
                   "xdg-open",
                   {"data/" + std::string(191, 'n') + ".txt"}},
        LaunchCase{"MissingFile", "Data\\Missing.txt", false, "xdg-open", {"Data/Missing.txt"}},
        LaunchCase{"MissingKey", "###ERR", false, "xdg-open", {"###ERR"}},
        LaunchCase{"Folder", "DATA", false, "xdg-open", {"data"}},
        LaunchCase{"ExecutableScript", "DATA\\SETUP.SH", false, "{root}/data/setup.sh", {}},
        LaunchCase{
            "ExecuteBitOnADocument", "data\\notes.txt", false, "xdg-open", {"data/notes.txt"}},
        LaunchCase{"WindowsProgramWithWine", "data\\setup.exe", true, "{wine}", {"data/SETUP.EXE"}},
        LaunchCase{
            "WindowsProgramWithoutWine", "data\\setup.exe", false, "xdg-open", {"data/SETUP.EXE"}},
        LaunchCase{"InstallerWithWine",
                   "data\\game.msi",
                   true,
                   "{wine}",
                   {"msiexec", "/i", "data/Game.Msi"}},
        LaunchCase{
            "CyrillicDocumentStoredInUtf8",
            "\xE4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB\\\xCF\xD0\xCE\xD7\xD2\xC8 \xCC\xC5\xCD\xDF.TXT",
            false,
            "xdg-open",
            {kReadMeUtf8}},
        LaunchCase{"CyrillicScriptStoredInUtf8",
                   "\xC4\xC5\xCC\xCE\\\xC7\xE0\xEF\xF3\xF1\xEA.sh",
                   false,
                   "{root}/" + kScriptUtf8,
                   {}},
        LaunchCase{"CyrillicWindowsProgramStoredInWindows1251",
                   "DATA\\\xE8\xc3\xd0\xc0.EXE",
                   true,
                   "{wine}",
                   {"data/\xC8\xE3\xF0\xE0.exe"}},
        LaunchCase{"MissingWindowsProgramWithWine",
                   "data\\absent.exe",
                   true,
                   "xdg-open",
                   {"data/absent.exe"}}),
    [](const testing::TestParamInfo<LaunchCase>& row) { return std::string(row.param.name); });

TEST(RunProgram, MinimisesTheMenuAndAnOpenModalPage) {
    Testing::DiscFixture disc;
    RecordingLauncher launcher;
    PlainForm menu;
    menu.Show();
    // Create with the menu as owner makes a page over it; ShowModal below runs until Close.
    PlainForm* item = Ui::TForm::Create<PlainForm>(&menu);

    bool menuMinimised = false;
    bool itemMinimised = false;
    // The zero timer fires inside the modal loop while both forms are shown, so the state is read
    // right after RunProgram returns; Close then ends ShowModal so the test can go on.
    QTimer::singleShot(0, [&] {
        // ###ERR names no file but still launches, as the MissingKey row shows.
        SysReq::RunProgram("###ERR");
        menuMinimised = menu.isMinimized();
        itemMinimised = item->isMinimized();
        item->Close();
    });
    item->ShowModal();
    // The page is deleted only after its modal loop has returned.
    delete item;

    EXPECT_TRUE(menuMinimised);
    EXPECT_TRUE(itemMinimised);
    EXPECT_EQ(launcher.launched.size(), 1u);
}

}  // namespace
