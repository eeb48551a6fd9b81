#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ScratchDirectory.h"
#include "content/PathResolver.h"

namespace {

namespace fs = std::filesystem;

// A disc copied from a system that ignores letter case, with the working directory at its root
// as when the program runs. Cyrillic names stand on it in both spellings a Linux machine shows:
// Windows-1251 bytes, as copied from a Windows disc, and UTF-8, as a Joliet or UDF mount shows
// them. Content files always name them in Windows-1251.
class PathResolverTest : public ::testing::Test {
  protected:
    PathResolverTest() : previousDirectory_(fs::current_path()) {
        for (const char* file : {
                 "Data/Menus.D",
                 "Data/Pics/Logo.BMP",
                 "Docs/README.TXT",
                 "Docs/ReadMe.txt",
                 "Docs/readme.txt",
                 // Windows-1251: "Демо/Readme.txt".
                 "\xC4\xE5\xEC\xEE/Readme.txt",
                 // UTF-8: "Игры/Прочти меня.txt", "ёлка.txt", "Ёж.txt".
                 "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/\xD0\x9F\xD1\x80\xD0\xBE\xD1\x87\xD1\x82\xD0"
                 "\xB8 \xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8F.txt",
                 "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0.txt",
                 "\xD0\x81\xD0\xB6.txt",
                 // "Файл.txt" in UTF-8.
                 "utf/\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt",
                 // Two spellings that both match: "Файл.dat" in both encodings, and "КАРТА.txt"
                 // in Windows-1251, which sorts before "Карта.txt" in UTF-8.
                 "both/\xD4\xE0\xE9\xEB.dat",
                 "both/\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.dat",
                 "both/\xCA\xC0\xD0\xD2\xC0.txt",
                 "both/\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.txt",
                 // Neither UTF-8 nor Windows-1251 text: 0x98 has no character in the code page.
                 "odd/\x98\xC0.bin",
                 "odd/\xC3\x28\xC0.bin",
                 // A folder "файлы" in both encodings, the same text in the same case, each with
                 // a file of the same name; the UTF-8 spelling sorts first.
                 "\xF4\xE0\xE9\xEB\xFB/Shot.bmp",
                 "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B/Shot.bmp",
             }) {
            scratch_.Write(file, "");
        }
        fs::current_path(scratch_.Path());
    }
    ~PathResolverTest() override { fs::current_path(previousDirectory_); }

    Testing::ScratchDirectory scratch_;
    fs::path previousDirectory_;
};

TEST_F(PathResolverTest, MatchesEachComponentIgnoringCase) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Data\\Menus.D", "Data/Menus.D"},
        {"data\\menus.d", "Data/Menus.D"},
        {"DATA\\PICS\\logo.bmp", "Data/Pics/Logo.BMP"},
        {"data/pics/LOGO.BMP", "Data/Pics/Logo.BMP"},
        {"data\\\\menus.d", "Data/Menus.D"},
        {".\\data\\.\\menus.d", "Data/Menus.D"},
        {"data\\pics\\..\\menus.d", "Data/Pics/../Menus.D"},
        {"docs\\readme.TXT", "Docs/README.TXT"},
        {"Docs\\ReadMe.txt", "Docs/ReadMe.txt"},
        {"docs\\ReadMe.txt", "Docs/ReadMe.txt"},
        {"data\\missing.d", "data/missing.d"},
        {"missing\\menus.d", "missing/menus.d"},
        {"data\\menus.d\\inner", "data/menus.d/inner"},
        {"", ""},
    };
    for (const auto& [name, expected] : rows) {
        EXPECT_EQ(PathResolver::ResolvePath(name).native(), expected) << name;
    }
}

// Names as a content file writes them, in Windows-1251, against the spellings on disk.
TEST_F(PathResolverTest, MatchesCyrillicNamesInEitherSpelling) {
    const std::string readMeUtf8 =
        "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/\xD0\x9F\xD1\x80\xD0\xBE\xD1\x87\xD1\x82\xD0\xB8 "
        "\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8F.txt";
    const struct {
        const char* what;
        std::string name;
        std::string expected;
    } rows[] = {
        {"Windows-1251 on disk in another case", "\xE4\xE5\xEC\xEE\\README.TXT",
         "\xC4\xE5\xEC\xEE/Readme.txt"},
        {"UTF-8 on disk, folder and file",
         "\xC8\xE3\xF0\xFB\\\xCF\xF0\xEE\xF7\xF2\xE8 \xEC\xE5\xED\xFF.txt", readMeUtf8},
        {"UTF-8 on disk in another case",
         "\xE8\xc3\xd0\xdb\\\xcf\xd0\xce\xd7\xd2\xc8 \xcc\xc5\xcd\xdf.TXT", readMeUtf8},
        {"small yo named as a capital", "\xA8\xCB\xCA\xC0.TXT",
         "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0.txt"},
        {"capital Yo named as a small one", "\xB8\xE6.txt", "\xD0\x81\xD0\xB6.txt"},
        {"yo is not ye", "\xE5\xEB\xEA\xE0.txt", "\xE5\xEB\xEA\xE0.txt"},
        {"UTF-8 of other letters does not match", "utf\\\xD4\xE0\xE9\xED.txt",
         "utf/\xD4\xE0\xE9\xED.txt"},
        {"the exact bytes win over the UTF-8 spelling", "both\\\xD4\xE0\xE9\xEB.dat",
         "both/\xD4\xE0\xE9\xEB.dat"},
        // The whole name is not there as written, so its folder is looked up on its own.
        {"a folder's exact bytes win over its UTF-8 spelling", "\xF4\xE0\xE9\xEB\xFB\\SHOT.BMP",
         "\xF4\xE0\xE9\xEB\xFB/Shot.bmp"},
        {"the same text in the same case wins over another case", "both\\\xCA\xE0\xF0\xF2\xE0.txt",
         "both/\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.txt"},
        {"among other cases the first in byte order wins", "BOTH\\\xEA\xE0\xF0\xF2\xE0.TXT",
         "both/\xCA\xC0\xD0\xD2\xC0.txt"},
        {"bytes that are neither encoding match as bytes", "ODD\\\x98\xE0.BIN", "odd/\x98\xC0.bin"},
        {"broken UTF-8 on disk matches as bytes", "odd\\\xC3(\xE0.bin", "odd/\xC3\x28\xC0.bin"},
        {"a Cyrillic name that matches nothing", "\xE8\xE3\xF0\xFB\\\xED\xE5\xF2.txt",
         "\xE8\xE3\xF0\xFB/\xED\xE5\xF2.txt"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PathResolver::ResolvePath(row.name).native(), row.expected) << row.what;
    }
}

TEST_F(PathResolverTest, ResolvesAbsoluteNames) {
    const fs::path resolved = PathResolver::ResolvePath(scratch_.Path().string() + "/DATA/menus.d");
    EXPECT_EQ(resolved, scratch_.Path() / "Data/Menus.D");
}

}  // namespace
