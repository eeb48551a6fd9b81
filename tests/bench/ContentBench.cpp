// Reading a key must cost time in proportion to the file, and the main window's start-up reads
// must stay cheap next to merely opening and reading the menu file as often.
//
// The growth is measured between two large files, so that the fixed costs of a read (opening the
// file, finding it through the path resolver) cannot hide a cost that grows faster than the file.
// Both are named as content files name them, with "\" and in another letter case than on disk,
// and found the way the program finds its content files.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "ScratchDirectory.h"
#include "content/DataFileUnit.h"

namespace {

constexpr std::size_t kSmallFileBytes = 1024 * 1024;
constexpr std::size_t kLargeFileBytes = 8 * 1024 * 1024;
// Sections of about 105 bytes in both files.
constexpr std::size_t kSmallFileSections = 10'000;
constexpr std::size_t kLargeFileSections = 80'000;
constexpr int kMenuEntries = 10;
// Four keys for each menu entry, then two of the section Main.
constexpr int kStartupReads = 4 * kMenuEntries + 2;
// The size ratio of the two files is 8; a reader whose cost grows linearly stays near it, one
// whose cost grows with the square of the file reaches 64.
constexpr double kLargestTimeRatio = 12.0;

std::string ItemSectionName(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "Item%05zu", index);
    return name;
}

// Sections shaped like an item page's, as evenly sized as the total allows; the key Action is the
// last line of every section, so reading it from the last section reads the whole file.
std::string MakeItemFile(std::size_t totalBytes, std::size_t sectionCount) {
    const std::string tail = "\r\nAction=setup.exe\r\n";
    std::string text;
    for (std::size_t index = 0; index < sectionCount; ++index) {
        // Appended piece by piece: GCC 12 gives a false -Wrestrict for a literal plus a temporary.
        std::string head = "[";
        head += ItemSectionName(index);
        head += "]\r\nCaption=Demo ";
        head += std::to_string(index);
        head += "\r\nComment=";
        const std::size_t sectionBytes =
            totalBytes / sectionCount + (index < totalBytes % sectionCount ? 1 : 0);
        text += head;
        text.append(sectionBytes - head.size() - tail.size(), 'c');
        text += tail;
    }
    return text;
}

std::string MakeMenusFile() {
    std::string text = "; Main menu of the disc\r\n";
    for (int entry = 1; entry <= kMenuEntries; ++entry) {
        const std::string number = std::to_string(entry);
        text += "[Menu" + number + "]\r\nCaption=Menu entry " + number +
                "\r\nAction=list\r\nParameter=list" + number +
                ".d\r\nComment=What the entry holds|on two lines\r\n\r\n";
    }
    return text + "[Main]\r\nActiveMenuItem=1\r\nExitComment=Leave the disc\r\n";
}

struct BenchFiles {
    Testing::ScratchDirectory folder;
    std::string smallFile =
        ContentFile("Small.d", "SMALL.D", MakeItemFile(kSmallFileBytes, kSmallFileSections));
    std::string largeFile =
        ContentFile("Large.d", "LARGE.D", MakeItemFile(kLargeFileBytes, kLargeFileSections));
    std::string menusFile = folder.Write("data/menus.d", MakeMenusFile()).string();

    // Writes the text as Data/Items/<stored> and returns the name a content file gives it.
    std::string ContentFile(const std::string& stored, const std::string& named,
                            const std::string& text) const {
        folder.Write(std::filesystem::path("Data") / "Items" / stored, text);
        return folder.Path().string() + "\\DATA\\ITEMS\\" + named;
    }
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void ReadLastKey(benchmark::State& state, const std::string& fileName, std::size_t sectionCount) {
    const std::string section = ItemSectionName(sectionCount - 1);
    // A name that no longer led to the file would read as missing at once and measure nothing.
    if (DataFileUnit::ReadDataString(fileName, section, "Action") != "setup.exe") {
        state.SkipWithError(("cannot read the last key of " + fileName).c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataFileUnit::ReadDataString(fileName, section, "Action"));
    }
}

void BM_LastKeyOf1MiB(benchmark::State& state) {
    ReadLastKey(state, Files().smallFile, kSmallFileSections);
}
BENCHMARK(BM_LastKeyOf1MiB);

void BM_LastKeyOf8MiB(benchmark::State& state) {
    ReadLastKey(state, Files().largeFile, kLargeFileSections);
}
BENCHMARK(BM_LastKeyOf8MiB);

// The main window's reads at start-up, each opening the menu file anew.
void BM_StartupReads(benchmark::State& state) {
    const std::string& menus = Files().menusFile;
    for (auto _ : state) {
        for (int entry = 1; entry <= kMenuEntries; ++entry) {
            const std::string section = "Menu" + std::to_string(entry);
            for (const char* key : {"Caption", "Action", "Parameter", "Comment"}) {
                benchmark::DoNotOptimize(DataFileUnit::ReadDataString(menus, section, key));
            }
        }
        benchmark::DoNotOptimize(DataFileUnit::ReadDataInteger(menus, "Main", "ActiveMenuItem"));
        benchmark::DoNotOptimize(DataFileUnit::ReadDataString(menus, "Main", "ExitComment"));
    }
}
BENCHMARK(BM_StartupReads);

// The baseline for the start-up reads: opening and reading the whole menu file as often.
void BM_StartupRawReads(benchmark::State& state) {
    const std::string& menus = Files().menusFile;
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        for (int read = 0; read < kStartupReads; ++read) {
            std::FILE* file = std::fopen(menus.c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(block.data(), 1, block.size(), file));
            std::fclose(file);
        }
    }
}
BENCHMARK(BM_StartupRawReads);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.RunAll(argc, argv)) {
        return 1;
    }
    const bool linear =
        reporter.PrintRatio("8 MiB / 1 MiB time ratio (size ratio 8)", "BM_LastKeyOf8MiB",
                            "BM_LastKeyOf1MiB", kLargestTimeRatio);
    reporter.PrintRatio("start-up reads / raw opens and reads", "BM_StartupReads",
                        "BM_StartupRawReads");
    return linear ? 0 : 1;
}
