/*
 * Tests how the program finds a disc: the command line, a folder named by a path or file URI, the
 * mount table's mount points, the search through the working folder, the program folder and
 * mounted media, and the line that names a disc in the chooser. The search tests build a fake
 * system root in a scratch folder and hand FindDiscs the folders, user name and mount table
 * through DiscSearch::Places, so nothing real on the machine is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "discsearch/DiscArgument.h"
#include "discsearch/DiscSearch.h"
#include "discsearch/MountTable.h"

namespace {

namespace fs = std::filesystem;

// One command line, without the program name, and what ReadCommandLine must make of it; disc is
// checked only when the request is Run.
struct CommandLineCase {
    std::vector<const char*> arguments;
    DiscSearch::CommandLine::Request request;
    std::optional<std::string> disc;
};

TEST(CommandLine, TakesOneDiscOrOneQuestion) {
    using Request = DiscSearch::CommandLine::Request;
    // No arguments runs with no disc; one non-option argument is the disc; "--" ends options, so a
    // following "-odd name" or "--help" is a disc; "--help", "-h" and "--version" stand alone; an
    // unknown option, a lone "-", or any second argument is Wrong.
    const CommandLineCase cases[] = {
        {{}, Request::Run, std::nullopt},
        {{"/media/DISC"}, Request::Run, "/media/DISC"},
        {{"file:///media/DISC"}, Request::Run, "file:///media/DISC"},
        {{"--", "-odd name"}, Request::Run, "-odd name"},
        {{"--", "--help"}, Request::Run, "--help"},
        {{"--help"}, Request::Help, std::nullopt},
        {{"-h"}, Request::Help, std::nullopt},
        {{"--version"}, Request::Version, std::nullopt},
        {{"--bogus"}, Request::Wrong, std::nullopt},
        {{"-x"}, Request::Wrong, std::nullopt},
        {{"-"}, Request::Wrong, std::nullopt},
        {{"--help", "x"}, Request::Wrong, "x"},
        {{"--version", "--help"}, Request::Wrong, std::nullopt},
        {{"a", "b"}, Request::Wrong, std::nullopt},
        {{"--", "a", "b"}, Request::Wrong, std::nullopt},
    };
    for (const CommandLineCase& c : cases) {
        // argv[0] is the program name, as the system passes it, so the case's arguments are
        // appended after it.
        std::vector<const char*> argv = {"democd"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const DiscSearch::CommandLine line =
            DiscSearch::ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        std::string said;
        for (const char* argument : c.arguments) {
            said += std::string(argument) + " ";
        }
        EXPECT_EQ(line.request, c.request) << said;
        // Wrong rows may still name a disc ("x"), but that disc is not checked.
        if (c.request == Request::Run) {
            EXPECT_EQ(line.disc, c.disc) << said;
        }
    }
}

struct ArgumentCase {
    const char* argument;
    std::optional<std::string> folder;
};

TEST(DiscArgument, NamesAFolderByPathOrLocalFileUri) {
    // Anything not starting with a "file:" scheme is a plain path and returned unchanged, even
    // "./file:x" or "C:". In file URIs, percent escapes are decoded (so "%2f" becomes a slash),
    // the query and fragment are dropped, and the host must be empty, "localhost", or the given
    // computer name in any case. Other schemes, other hosts, "file:relative", cut or non-hex
    // escapes, an escaped zero byte and empty text give nothing.
    const ArgumentCase cases[] = {
        {"/media/reader/DISC", "/media/reader/DISC"},
        {"disc", "disc"},
        {"./file:x", "./file:x"},
        {"C:", "C:"},
        // What desktops hand to a media handler: escaped blanks and UTF-8 bytes ("Диск").
        {"file:///run/media/reader/DISC%2012", "/run/media/reader/DISC 12"},
        {"file:///media/%D0%94%D0%B8%D1%81%D0%BA", "/media/\xD0\x94\xD0\xB8\xD1\x81\xD0\xBA"},
        {"file://localhost/mnt/cd", "/mnt/cd"},
        {"FILE://LocalHost/mnt/cd", "/mnt/cd"},
        {"file:/mnt/cd", "/mnt/cd"},
        {"file:///mnt/a%2fb", "/mnt/a/b"},
        {"file:///mnt/cd?query#part", "/mnt/cd"},
        {"", std::nullopt},
        {"file://server/share", std::nullopt},
        {"file://localhostx/mnt", std::nullopt},
        // The computer's own name, in any letter case; another computer's is refused.
        {"file://Reader-PC/mnt/cd", "/mnt/cd"},
        {"file://reader-pc2/mnt/cd", std::nullopt},
        {"smb://server/share", std::nullopt},
        {"http://example.org/disc", std::nullopt},
        {"file:relative", std::nullopt},
        {"file:///mnt/%2", std::nullopt},
        {"file:///mnt/%zz", std::nullopt},
        {"file:///mnt/a%00b", std::nullopt},
    };
    for (const ArgumentCase& c : cases) {
        // "reader-pc" stands for this computer's name, matched against the URI's host.
        const std::optional<fs::path> folder =
            DiscSearch::FolderFromArgument(c.argument, "reader-pc");
        if (c.folder) {
            ASSERT_TRUE(folder) << c.argument;
            EXPECT_EQ(folder->native(), *c.folder) << c.argument;
        } else {
            // The message is built only when the check fails, that is when folder holds a value,
            // so dereferencing it there is valid.
            EXPECT_FALSE(folder) << c.argument << " gave " << folder->native();
        }
    }
}

TEST(MountTable, ReadsEachLinesMountPointWithItsEscapes) {
    // The second field of each line is the mount point, with spaces or tabs between fields. Octal
    // escapes of three digits are decoded (\040 space, \011 tab, \134 backslash), while "\0"
    // without three digits stays as written; blank lines and a one-field line give nothing, and
    // the last line needs no newline.
    const std::string table =
        "proc /proc proc rw,nosuid 0 0\n"
        "/dev/sr0 /media/reader/DISC\\04012 iso9660 ro 0 0\n"
        "\n"
        "lonely\n"
        "/dev/sr1 /mnt/tab\\011and\\134back\\0 udf ro 0 0\n"
        "/dev/sdb1\t/run/media/reader/USB vfat rw 0 0";
    const std::vector<std::string> expected = {"/proc", "/media/reader/DISC 12",
                                               "/mnt/tab\tand\\back\\0", "/run/media/reader/USB"};
    EXPECT_EQ(DiscSearch::MountPoints(table), expected);
}

// A scratch folder stands in for the system's root: the discs, the working and program folders
// and the mount table all lie in it.
struct SearchCase {
    // Files to create under the fake root, the working and program folders relative to it, the
    // mount points the table lists, and the disc roots expected, relative to the root, in order.
    const char* name;
    std::vector<const char*> files;
    const char* workingFolder;
    const char* programFolder;
    std::vector<const char*> mountPoints;
    std::vector<const char*> found;
};

TEST(DiscSearch, LooksInTheWorkingFolderTheProgramFolderThenMountedMedia) {
    // A disc is a folder holding data/menus.d as a regular file, matched in any letter case. A
    // disc in the working folder, or else the program folder, is the only one returned, even when
    // a mount also holds one. Otherwise mounts are taken in the table's order, each once. The rows
    // accept direct children of /media, /mnt, /media/reader and /run/media/reader, and refuse
    // /media itself, deeper folders and folders elsewhere.
    const SearchCase cases[] = {
        {"working folder",
         {"home/data/menus.d", "media/A/data/menus.d"},
         "home",
         "bin",
         {"/media/A"},
         {"home"}},
        {"any letter case", {"home/DATA/Menus.D"}, "home", "bin", {}, {"home"}},
        {"program folder",
         {"cd/data/menus.d", "media/A/data/menus.d"},
         "home",
         "cd",
         {"/media/A"},
         {"cd"}},
        {"one mount",
         {"run/media/reader/A/data/menus.d"},
         "home",
         "bin",
         {"/run/media/reader/A"},
         {"run/media/reader/A"}},
        {"two mounts in the table's order",
         {"mnt/B/data/menus.d", "media/reader/A/data/menus.d"},
         "home",
         "bin",
         {"/mnt/B", "/media/reader/A"},
         {"mnt/B", "media/reader/A"}},
        {"none", {"home/readme.txt"}, "home", "bin", {"/"}, {}},
        {"a mount without data", {"media/A/setup.exe"}, "home", "bin", {"/media/A"}, {}},
        {"data without menus.d", {"media/A/data/games.d"}, "home", "bin", {"/media/A"}, {}},
        {"menus.d that is a folder", {"media/A/data/menus.d/x"}, "home", "bin", {"/media/A"}, {}},
        {"mounted but not in a media folder",
         {"home/disc/data/menus.d", "media/other/A/data/menus.d", "srv/A/data/menus.d"},
         "home",
         "bin",
         {"/home/disc", "/media/other/A", "/srv/A", "/media"},
         {}},
        {"listed in the table but not there", {}, "home", "bin", {"/media/A"}, {}},
        {"mounted twice",
         {"media/A/data/menus.d"},
         "home",
         "bin",
         {"/media/A", "/media/A"},
         {"media/A"}},
    };
    for (const SearchCase& c : cases) {
        Testing::ScratchDirectory root;
        for (const char* file : c.files) {
            // Every listed file gets the same small menu section, so only where the files lie
            // differs between rows.
            root.Write(file, "[Menu1]\r\n");
        }
        DiscSearch::Places places;
        places.workingFolder = root.Path() / c.workingFolder;
        places.programFolder = root.Path() / c.programFolder;
        // Mount points from the table, such as "/media/A", are looked up under this root.
        places.systemRoot = root.Path();
        // The user name "reader" decides which per-user media folders count.
        places.user = [] { return std::string("reader"); };
        std::string table;
        for (const char* point : c.mountPoints) {
            // One line per mount point, in the field layout MountPoints reads.
            table += std::string("/dev/sr0 ") + point + " iso9660 ro 0 0\n";
        }
        places.mountTable = [table] { return table; };
        std::vector<fs::path> found;
        for (const DiscSearch::Disc& disc : DiscSearch::FindDiscs(places)) {
            // Roots are made relative to the scratch root and normalised, so rows can name them as
            // short relative paths.
            found.push_back(disc.root.lexically_relative(root.Path()).lexically_normal());
        }
        std::vector<fs::path> expected(c.found.begin(), c.found.end());
        EXPECT_EQ(found, expected) << c.name;
    }
}

TEST(DiscSearch, UserNamesThatAreNotOneFolderAddNoMediaFolder) {
    // An empty name, "." or "..", or a name holding a slash, leaves only /media and /mnt.
    for (const char* user : {"", ".", "..", "a/b"}) {
        const std::vector<fs::path> expected = {"/media", "/mnt"};
        EXPECT_EQ(DiscSearch::MediaFolders(user), expected) << user;
    }
}

struct TitleCase {
    // A disc's content files, its volume label, and the chooser line expected for them.
    const char* name;
    const char* menus;
    const char* about;
    const char* label;
    const char* line;
};

// Content in Windows-1251: "ИГРЫ", "О диске", "Выпуск 12|декабрь", "ДЕМО", "Диск".
TEST(DiscSearch, ChooserLineNamesTheDiscByLabelAndTitle) {
    // The line is the label, a separator byte and a title, or the label alone when no title is
    // found. A shown about entry whose page has infoA gives infoA's text before the first "|";
    // otherwise the start entry's caption, or, when that entry is hidden, another shown entry's. A
    // UTF-8 label is turned into the disc's code page; a label that is not UTF-8, or holds a
    // character the code page lacks, stays as it is.
    const TitleCase cases[] = {
        {"the about page's first line",
         "[Menu1]\nCaption=\xC8\xC3\xD0\xDB\nAction=list\n[Menu2]\nCaption=\xCE \xE4\xE8\xF1\xEA"
         "\xE5\nAction=about\nParameter=about.d\n",
         "[about]\ninfoA=\xC2\xFB\xEF\xF3\xF1\xEA 12|\xE4\xE5\xEA\xE0\xE1\xF0\xFC\n", "ZX_12",
         "ZX_12 \x97 \xC2\xFB\xEF\xF3\xF1\xEA 12"},
        {"a hidden about entry is passed over",
         "[Main]\nActiveMenuItem=2\n[Menu1]\nAction=about\nParameter=about.d\n[Menu2]\n"
         "Caption=\xC8\xC3\xD0\xDB\nAction=list\n",
         "[about]\ninfoA=x\n", "ZX", "ZX \x97 \xC8\xC3\xD0\xDB"},
        {"an about page without infoA",
         "[Main]\nActiveMenuItem=2\n[Menu1]\nCaption=A\nAction=about\nParameter=about.d\n"
         "[Menu2]\nCaption=B\nAction=list\n",
         "[about]\ninfoB=x\n", "ZX", "ZX \x97 B"},
        {"the start entry is hidden",
         "[Main]\nActiveMenuItem=3\n[Menu2]\nCaption=\xC4\xC5\xCC\xCE\nAction=list\n[Menu3]\n"
         "Caption=C\n",
         "", "ZX", "ZX \x97 \xC4\xC5\xCC\xCE"},
        {"nothing shows", "[Main]\nActiveMenuItem=1\n", "", "ZX", "ZX"},
        {"a UTF-8 label in the disc's code page", "", "", "\xD0\x94\xD0\xB8\xD1\x81\xD0\xBA",
         "\xC4\xE8\xF1\xEA"},
        {"a label that is not UTF-8 stays as it is", "", "", "\xC4\xE8\xF1\xEA",
         "\xC4\xE8\xF1\xEA"},
        {"a label with a character the code page lacks stays as it is", "", "", "\xE2\x98\x83 disc",
         "\xE2\x98\x83 disc"},
    };
    for (const TitleCase& c : cases) {
        Testing::ScratchDirectory scratch;
        // The root is named by the label, as a mount point is.
        const fs::path root = scratch.Path() / c.label;
        // Empty content still writes the file, so menus.d and about.d always exist, possibly
        // empty.
        scratch.Write(fs::path(c.label) / "data/menus.d", c.menus);
        scratch.Write(fs::path(c.label) / "data/about.d", c.about);
        const fs::path before = fs::current_path();
        EXPECT_EQ(DiscSearch::ChooserLine({root, c.label}), c.line) << c.name;
        // ChooserLine must leave the working directory as it found it.
        EXPECT_EQ(fs::current_path(), before) << c.name;
    }
}

}  // namespace
