#include "discsearch/DiscSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "content/CodePage1251.h"
#include "content/DataFileUnit.h"
#include "content/PathResolver.h"
#include "discsearch/MountTable.h"

namespace DiscSearch {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kMenuFile = "data\\menus.d";
constexpr int kMenuEntries = 10;

std::optional<std::pair<dev_t, ino_t>> Identity(const fs::path& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return std::pair{status.st_dev, status.st_ino};
}

bool InMediaFolder(const fs::path& mountPoint, const std::vector<fs::path>& mediaFolders) {
    const fs::path point = mountPoint.lexically_normal();
    if (!point.has_filename()) {
        return false;
    }
    return std::find(mediaFolders.begin(), mediaFolders.end(), point.parent_path()) !=
           mediaFolders.end();
}

Disc DiscAt(const fs::path& root, const fs::path& name) {
    fs::path normal = name.lexically_normal();
    if (!normal.has_filename()) {
        normal = normal.parent_path();
    }
    return Disc{root, normal.filename().native()};
}

std::vector<Disc> MountedDiscs(const Places& places) {
    const std::vector<fs::path> mediaFolders = MediaFolders(places.user);
    std::vector<Disc> discs;
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const std::string& point : MountPoints(places.mountTable)) {
        const fs::path mountPoint(point);
        if (!mountPoint.is_absolute() || !InMediaFolder(mountPoint, mediaFolders)) {
            continue;
        }
        const fs::path root = places.systemRoot / mountPoint.relative_path();
        const std::optional<std::pair<dev_t, ino_t>> identity = Identity(root);
        if (!identity || std::find(seen.begin(), seen.end(), *identity) != seen.end() ||
            !HoldsDisc(root)) {
            continue;
        }
        seen.push_back(*identity);
        discs.push_back(DiscAt(root, mountPoint));
    }
    return discs;
}

std::string Read(const std::string& file, int entry, const std::string& key) {
    return DataFileUnit::ReadDataString(file, "Menu" + std::to_string(entry), key);
}

// As the main menu decides which entries show.
bool Shown(const std::string& file, int entry) {
    return Read(file, entry, "Caption") != DataFileUnit::kMissingString &&
           Read(file, entry, "Action") != DataFileUnit::kMissingString;
}

std::string InDiscCodePage(std::string_view name) {
    std::string bytes;
    std::string_view rest = name;
    while (!rest.empty()) {
        const std::optional<unsigned char> byte = CodePage1251::TakeUtf8Character(rest);
        if (!byte) {
            return std::string(name);
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

}  // namespace

bool HoldsDisc(const fs::path& root) {
    std::error_code error;
    return fs::is_regular_file(PathResolver::ResolvePathIn(root, kMenuFile), error);
}

std::vector<fs::path> MediaFolders(const std::string& user) {
    std::vector<fs::path> folders;
    if (!user.empty() && user.find('/') == std::string::npos && user != "." && user != "..") {
        folders.push_back(fs::path("/run/media") / user);
        folders.push_back(fs::path("/media") / user);
    }
    folders.emplace_back("/media");
    folders.emplace_back("/mnt");
    return folders;
}

std::vector<Disc> FindDiscs(const Places& places) {
    for (const fs::path& folder : {places.workingFolder, places.programFolder}) {
        if (!folder.empty() && HoldsDisc(folder)) {
            return {DiscAt(folder, folder)};
        }
    }
    return MountedDiscs(places);
}

std::string MenuTitle(const fs::path& root) {
    const std::string file = PathResolver::ResolvePathIn(root, kMenuFile).native();
    for (int entry = 1; entry <= kMenuEntries; ++entry) {
        if (Shown(file, entry) && Read(file, entry, "Action") == "about") {
            const std::string aboutFile =
                PathResolver::ResolvePathIn(root, "data\\" + Read(file, entry, "Parameter"));
            const std::string info = DataFileUnit::ReadDataString(aboutFile, "about", "infoA");
            if (info != DataFileUnit::kMissingString && !info.empty() && info[0] != '|') {
                return info.substr(0, info.find('|'));
            }
            break;
        }
    }
    const std::int32_t start = DataFileUnit::ReadDataInteger(file, "Main", "ActiveMenuItem");
    if (start >= 1 && start <= kMenuEntries && Shown(file, start)) {
        return Read(file, start, "Caption");
    }
    for (int entry = 1; entry <= kMenuEntries; ++entry) {
        if (Shown(file, entry)) {
            return Read(file, entry, "Caption");
        }
    }
    return {};
}

std::string ChooserLine(const Disc& disc) {
    constexpr std::string_view kDash = " \x97 ";
    const std::string title = MenuTitle(disc.root);
    std::string line = InDiscCodePage(disc.label);
    if (!title.empty()) {
        line += kDash;
        line += title;
    }
    return line;
}

}  // namespace DiscSearch
