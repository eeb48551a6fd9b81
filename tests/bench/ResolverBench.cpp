// A name written in Windows-1251 and stored on disk in UTF-8 and another letter case can only be
// found by listing its folder. That listing must cost little more than listing the folder at all,
// and stay a small price next to finding an exact name, which needs no listing.

#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "RatioReporter.h"
#include "ScratchDirectory.h"
#include "content/PathResolver.h"

namespace {

constexpr int kEntries = 2000;
// Comparing each entry's name may cost at most this much more than merely listing the folder.
constexpr double kLargestListingRatio = 2.0;

// "Игра 0042.d" in UTF-8 or in Windows-1251 capitals ("ИГРА 0042.D").
std::string GameName(int index, bool utf8) {
    char number[16];
    std::snprintf(number, sizeof number, " %04d.", index);
    return utf8 ? "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0" + std::string(number) + "d"
                : "\xC8\xC3\xD0\xC0" + std::string(number) + "D";
}

struct Disc {
    Testing::ScratchDirectory folder;
    Disc() {
        for (int index = 0; index < kEntries; ++index) {
            folder.Write(std::filesystem::path("games") / GameName(index, true), "");
        }
    }
};

const Disc& TheDisc() {
    static const Disc disc;
    return disc;
}

// The last name in the folder's order and in byte order alike, so nothing ends the search early.
const int kWanted = kEntries - 1;

void BM_ResolveExactName(benchmark::State& state) {
    const std::string name = (TheDisc().folder.Path() / "games" / GameName(kWanted, true)).string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PathResolver::ResolvePath(name));
    }
}
BENCHMARK(BM_ResolveExactName);

void BM_ResolveOtherEncodingAndCase(benchmark::State& state) {
    const std::string name =
        TheDisc().folder.Path().string() + "\\games\\" + GameName(kWanted, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PathResolver::ResolvePath(name));
    }
}
BENCHMARK(BM_ResolveOtherEncodingAndCase);

// What any search through the folder costs: listing it once and looking at each name.
void BM_ListFolder(benchmark::State& state) {
    const std::string folder = (TheDisc().folder.Path() / "games").string();
    for (auto _ : state) {
        DIR* listing = opendir(folder.c_str());
        std::size_t bytes = 0;
        while (const dirent* entry = readdir(listing)) {
            bytes += std::strlen(entry->d_name);
        }
        closedir(listing);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ListFolder);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.RunAll(argc, argv)) {
        return 1;
    }
    reporter.PrintRatio("other encoding and case / exact name (2,000 entries)",
                        "BM_ResolveOtherEncodingAndCase", "BM_ResolveExactName");
    const bool cheap = reporter.PrintRatio("other encoding and case / listing the folder",
                                           "BM_ResolveOtherEncodingAndCase", "BM_ListFolder",
                                           kLargestListingRatio);
    return cheap ? 0 : 1;
}
