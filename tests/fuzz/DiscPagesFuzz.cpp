// Reads arbitrary bytes as a disc's menu file, list file and item file with the readers the pages
// use, as when an editor names the wrong file or a damaged disc is read, and checks what the pages
// rely on: the start entry indexes the menu, a list never shows more than its columns hold, and
// every entry is either shown, taken for the settings or out of reach.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "content/DataFileUnit.h"
#include "content/ValueLookup.h"
#include "disc/DiscPages.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The text as every content file of a disc in a folder of its own, read by the pages' readers.
void ReadAsPages(std::string_view text) {
    // Made once and removed when the run ends.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("democd-fuzz-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path / "data"); }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    // The readers read from the working directory, which the fuzzer's own relative paths need
    // back afterwards.
    struct InFolder {
        std::filesystem::path previous = std::filesystem::current_path();
        explicit InFolder(const std::filesystem::path& folder) {
            std::filesystem::current_path(folder);
        }
        ~InFolder() { std::filesystem::current_path(previous); }
    };
    static const Folder disc;
    std::ofstream(disc.path / "data" / "menus.d", std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    const InFolder inDisc(disc.path);
    Check(DiscPages::ReadMenuSettings().StartEntry() <= DiscPages::kMenuEntries);
    for (int number = 1; number <= DiscPages::kMenuEntries; ++number) {
        const DiscPages::MenuEntry entry = DiscPages::ReadMenuEntry(number);
        Check(entry.caption.text.size() <= DataFileUnit::kMaxValueLength);
    }
    const std::string file = DiscPages::kMenuFile;
    const DiscPages::ListPage list = DiscPages::ReadListPage(file, std::less<std::string_view>());
    Check(list.ShownEntries().size() <= DiscPages::kShownListEntries);
    Check(list.ShownEntries().size() + list.UnreachableEntries().size() +
              (list.entries.empty() ? 0 : 1) ==
          list.entries.size());
    for (const std::string& section : list.ShownEntries()) {
        if (DiscPages::ReadListEntry(file, section).Command() == nullptr) {
            DiscPages::ReadItem(file, section);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadAsPages(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
