/*
 * Finds folders that hold a disc and builds the line a chooser shows for each. FindDiscs tries the
 * working folder, then the program's folder, and only then asks Places for the mount table and
 * user. From those it keeps mount points directly inside a media folder that hold a disc, each
 * file system once by device and inode. MenuTitle enters a disc's root through InFolder so the
 * page readers open its files by their relative names, and ChooserLine joins the label with that
 * title.
 */
#include "discsearch/DiscSearch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "content/CodePage1251.h"
#include "content/DataFileUnit.h"
#include "content/PathResolver.h"
#include "disc/DiscPages.h"
#include "discsearch/MountTable.h"

namespace DiscSearch {
namespace fs = std::filesystem;
namespace {

// A directory's device and inode pair stays the same at every mount point, so one file system
// mounted twice counts once; anything that is not a directory yields nothing.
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
    // Only a mount point directly inside a media folder counts: "/media/r/DISC" has parent
    // "/media/r" and qualifies, "/media/r/DISC/sub" does not, and "/" has no filename.
    return std::find(mediaFolders.begin(), mediaFolders.end(), point.parent_path()) !=
           mediaFolders.end();
}

Disc DiscAt(const fs::path& root, const fs::path& name) {
    fs::path normal = name.lexically_normal();
    // A trailing separator, as in "/home/r/disc/", is dropped first so the label is "disc".
    if (!normal.has_filename()) {
        normal = normal.parent_path();
    }
    return Disc{root, normal.filename().native()};
}

std::vector<Disc> MountedDiscs(const Places& places) {
    const std::vector<fs::path> mediaFolders = MediaFolders(places.user());
    std::vector<Disc> discs;
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const std::string& point : MountPoints(places.mountTable())) {
        const fs::path mountPoint(point);
        if (!mountPoint.is_absolute() || !InMediaFolder(mountPoint, mediaFolders)) {
            continue;
        }
        // The mount point is read under systemRoot: with "/tmp/t" and "/media/DISC" the root is
        // "/tmp/t/media/DISC".
        const fs::path root = places.systemRoot / mountPoint.relative_path();
        const std::optional<std::pair<dev_t, ino_t>> identity = Identity(root);
        // A folder already seen under another mount point, or one without a readable menu file, is
        // skipped.
        if (!identity || std::find(seen.begin(), seen.end(), *identity) != seen.end() ||
            !HoldsDisc(root)) {
            continue;
        }
        seen.push_back(*identity);
        discs.push_back(DiscAt(root, mountPoint));
    }
    return discs;
}

// The disc's files are read by the names the pages read them by, from the disc's root, as the
// shell will: a root's own path may hold a "\", which the resolver takes for a separator. The
// working directory is back where it was when the object goes.
class InFolder {
  public:
    explicit InFolder(const fs::path& folder)
        : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          entered_(previous_ >= 0 && chdir(folder.c_str()) == 0) {}
    ~InFolder() {
        // The previous folder was opened before chdir so it can be reentered by descriptor; if
        // that fails the process aborts rather than go on in the disc's folder.
        if (entered_ && fchdir(previous_) != 0) {
            std::abort();
        }
        if (previous_ >= 0) {
            close(previous_);
        }
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    bool Entered() const { return entered_; }

  private:
    int previous_;
    bool entered_;
};

// Control characters in a mount point's name (the mount table may hold any byte) would break the
// line or draw as wide gaps.
std::string Printable(std::string bytes) {
    for (char& c : bytes) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return bytes;
}

}  // namespace

bool HoldsDisc(const fs::path& root) {
    const fs::path menu = PathResolver::ResolvePathIn(root, DiscPages::kMenuFile);
    std::error_code error;
    // The error_code overload keeps a missing path from throwing; access then requires that the
    // file can be read.
    return fs::is_regular_file(menu, error) && access(menu.c_str(), R_OK) == 0;
}

std::vector<fs::path> MediaFolders(const std::string& user) {
    std::vector<fs::path> folders;
    // The per-user folders are added only when the name is one plain path component, so it cannot
    // reach outside /run/media or /media; they come before the shared ones.
    if (!user.empty() && user.find('/') == std::string::npos && user != "." && user != "..") {
        folders.push_back(fs::path("/run/media") / user);
        folders.push_back(fs::path("/media") / user);
    }
    folders.emplace_back("/media");
    folders.emplace_back("/mnt");
    return folders;
}

std::vector<Disc> FindDiscs(const Places& places) {
    // The first of these that holds a disc is the only result; empty paths are skipped.
    for (const fs::path& folder : {places.workingFolder, places.programFolder}) {
        if (!folder.empty() && HoldsDisc(folder)) {
            return {DiscAt(folder, folder)};
        }
    }
    return MountedDiscs(places);
}

std::string MenuTitle(const fs::path& root) {
    const InFolder disc(root);
    if (!disc.Entered()) {
        return {};
    }
    std::vector<DiscPages::MenuEntry> entries;
    for (int number = 1; number <= DiscPages::kMenuEntries; ++number) {
        entries.push_back(DiscPages::ReadMenuEntry(number));
    }
    // Bounds-checked, so a start entry outside 1..kMenuEntries counts as not shown.
    const auto shown = [&entries](int number) {
        return number >= 1 && number <= DiscPages::kMenuEntries &&
               entries[static_cast<std::size_t>(number - 1)].Shown();
    };
    for (const DiscPages::MenuEntry& entry : entries) {
        if (entry.Shown() && entry.Opens() == DiscPages::TPage::About) {
            const DiscPages::Value info = DiscPages::ReadAboutPage(entry.PageFile()).infoA;
            // Only the first shown about entry is looked at: its info up to the first '|' is the
            // title, e.g. "Issue 5|Spring" gives "Issue 5"; text beginning with '|' falls back to
            // the captions.
            if (info.IsSet() && info.text[0] != '|') {
                return info.text.substr(0, info.text.find('|'));
            }
            break;
        }
    }
    const int start = DiscPages::ReadMenuSettings().StartEntry();
    if (shown(start)) {
        return entries[static_cast<std::size_t>(start - 1)].caption.text;
    }
    for (const DiscPages::MenuEntry& entry : entries) {
        if (entry.Shown()) {
            return entry.caption.text;
        }
    }
    return {};
}

std::string ChooserLine(const Disc& disc) {
    constexpr std::string_view kDash = " \x97 ";
    const std::string title = MenuTitle(disc.root);
    // The label keeps its raw bytes when it cannot be written in code page 1251; control bytes
    // then become blanks.
    std::string line = Printable(CodePage1251::FromUtf8(disc.label).value_or(disc.label));
    if (!title.empty()) {
        line += kDash;
        line += title;
    }
    return line;
}

}  // namespace DiscSearch
