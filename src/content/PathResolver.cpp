#include "content/PathResolver.h"

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "content/CaseFold.h"
#include "content/CodePage1251.h"

namespace PathResolver {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// How closely a folder entry matches a wanted name; smaller is closer. The exact bytes never get
// here: they are tried before the folder is listed.
enum class Closeness { SameText, OtherCase, None };

// Whether a UTF-8 name spells the wanted Windows-1251 text, read one character at a time so that
// most names are passed over at their first letters.
Closeness CompareUtf8Entry(std::string_view entry, std::string_view wanted) {
    bool sameCase = true;
    for (const char wantedByte : wanted) {
        const std::optional<unsigned char> byte = CodePage1251::TakeUtf8Character(entry);
        if (!byte) {
            return Closeness::None;
        }
        const char entryByte = static_cast<char>(*byte);
        if (CaseFold::FoldCase(entryByte) != CaseFold::FoldCase(wantedByte)) {
            return Closeness::None;
        }
        sameCase = sameCase && entryByte == wantedByte;
    }
    if (!entry.empty()) {
        return Closeness::None;
    }
    return sameCase ? Closeness::SameText : Closeness::OtherCase;
}

// Whether the entry spells the wanted text, as the same Windows-1251 bytes or in UTF-8, and if so
// whether its letter case is the same.
Closeness CompareEntry(std::string_view entry, std::string_view wanted) {
    if (CaseFold::EqualsIgnoringCase(entry, wanted)) {
        return entry == wanted ? Closeness::SameText : Closeness::OtherCase;
    }
    // Only a name holding letters beyond ASCII is longer in UTF-8.
    if (entry.size() <= wanted.size()) {
        return Closeness::None;
    }
    return CompareUtf8Entry(entry, wanted);
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// The entry of the folder that spells the wanted name most closely, the first in byte order among
// equally close ones, so that the same disc always resolves the same way. The folder is listed
// once, and only the closest name so far is kept.
std::optional<std::string> FindEntry(const fs::path& folder, std::string_view wanted) {
    const std::unique_ptr<DIR, FolderCloser> listing(
        ::opendir(folder.empty() ? "." : folder.c_str()));
    if (!listing) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    Closeness foundCloseness = Closeness::None;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        const Closeness closeness = CompareEntry(name, wanted);
        if (closeness < foundCloseness || (closeness == foundCloseness && found && name < *found)) {
            found = name;
            foundCloseness = closeness;
        }
    }
    return found;
}

std::optional<fs::path> ResolveComponent(const fs::path& folder, std::string_view component) {
    if (component.empty() || component == ".") {
        return folder;
    }
    // ".." is kept as written rather than removed with the folder before it, which would be
    // wrong when that folder is a symbolic link.
    fs::path exact = folder / component;
    if (component == ".." || Exists(exact)) {
        return exact;
    }
    const std::optional<std::string> entry = FindEntry(folder, component);
    if (!entry) {
        return std::nullopt;
    }
    return folder / *entry;
}

std::optional<fs::path> ResolveEachComponent(fs::path resolved, std::string_view name) {
    if (name.starts_with('/')) {
        resolved = "/";
    }
    while (!name.empty()) {
        const std::size_t slash = std::min(name.find('/'), name.size());
        std::optional<fs::path> next = ResolveComponent(resolved, name.substr(0, slash));
        if (!next) {
            return std::nullopt;
        }
        resolved = std::move(*next);
        name.remove_prefix(std::min(slash + 1, name.size()));
    }
    return resolved;
}

}  // namespace

std::filesystem::path ResolvePath(std::string_view name) {
    return ResolvePathIn(fs::path(), name);
}

std::filesystem::path ResolvePathIn(const std::filesystem::path& folder, std::string_view name) {
    std::string converted(name);
    std::replace(converted.begin(), converted.end(), '\\', '/');
    fs::path exact = folder / converted;
    if (Exists(exact)) {
        return exact;
    }
    return ResolveEachComponent(folder, converted).value_or(exact);
}

}  // namespace PathResolver
