#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/PathResolver.h"
#include "content/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// A disc copied from a system that ignores letter case, with the working directory at its root
// as when the program runs.
class PathResolverTest : public ::testing::Test {
  protected:
    PathResolverTest() : previousDirectory_(fs::current_path()) {
        for (const char* file :
             {"Data/Menus.D", "Data/Pics/Logo.BMP", "\xC4\xE5\xEC\xEE/Readme.txt",
              "Docs/README.TXT", "Docs/ReadMe.txt", "Docs/readme.txt"}) {
            scratch_.Write(file, "");
        }
        fs::current_path(scratch_.Path());
    }
    ~PathResolverTest() override { fs::current_path(previousDirectory_); }

    ScratchDirectory scratch_;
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
        {"\xE4\xE5\xEC\xEE\\README.TXT", "\xC4\xE5\xEC\xEE/Readme.txt"},
        {"docs\\readme.TXT", "Docs/README.TXT"},
        {"Docs\\ReadMe.txt", "Docs/ReadMe.txt"},
        {"docs\\ReadMe.txt", "Docs/ReadMe.txt"},
        {"data\\missing.d", "data/missing.d"},
        {"missing\\menus.d", "missing/menus.d"},
        {"data\\menus.d\\inner", "data/menus.d/inner"},
        {"", ""},
    };
    for (const auto& [name, expected] : rows) {
        EXPECT_EQ(PathResolver::ResolvePath(name).string(), expected) << name;
    }
}

TEST_F(PathResolverTest, ResolvesAbsoluteNames) {
    const fs::path resolved = PathResolver::ResolvePath(scratch_.Path().string() + "/DATA/menus.d");
    EXPECT_EQ(resolved, scratch_.Path() / "Data/Menus.D");
}

}  // namespace
