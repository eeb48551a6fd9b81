// Reading a key must cost time in proportion to the file, and the main window's start-up reads
// must stay cheap next to merely opening and reading the menu file as often.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "content/DataFileUnit.h"
#include "content/ScratchDirectory.h"

namespace {

constexpr std::size_t kSmallFileBytes = 4 * 1024;
constexpr std::size_t kLargeFileBytes = 1024 * 1024;
constexpr std::size_t kSmallFileSections = 39;
constexpr std::size_t kLargeFileSections = 10'000;
constexpr int kMenuEntries = 10;
// Four keys for each menu entry, then two of the section Main.
constexpr int kStartupReads = 4 * kMenuEntries + 2;
// The size ratio of the two files is 256; a reader whose cost grows linearly stays below this.
constexpr double kLargestTimeRatio = 300.0;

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
    ScratchDirectory folder;
    std::string smallFile =
        folder.Write("small.d", MakeItemFile(kSmallFileBytes, kSmallFileSections)).string();
    std::string largeFile =
        folder.Write("large.d", MakeItemFile(kLargeFileBytes, kLargeFileSections)).string();
    std::string menusFile = folder.Write("data/menus.d", MakeMenusFile()).string();
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void ReadLastKey(benchmark::State& state, const std::string& fileName, std::size_t sectionCount) {
    const std::string section = ItemSectionName(sectionCount - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataFileUnit::ReadDataString(fileName, section, "Action"));
    }
}

void BM_LastKeyOf4KiB(benchmark::State& state) {
    ReadLastKey(state, Files().smallFile, kSmallFileSections);
}
BENCHMARK(BM_LastKeyOf4KiB);

void BM_LastKeyOf1MiB(benchmark::State& state) {
    ReadLastKey(state, Files().largeFile, kLargeFileSections);
}
BENCHMARK(BM_LastKeyOf1MiB);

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
        reporter.PrintRatio("1 MiB / 4 KiB time ratio (size ratio 256)", "BM_LastKeyOf1MiB",
                            "BM_LastKeyOf4KiB", kLargestTimeRatio);
    reporter.PrintRatio("start-up reads / raw opens and reads", "BM_StartupReads",
                        "BM_StartupRawReads");
    return linear ? 0 : 1;
}
