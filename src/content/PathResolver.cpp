#include "content/PathResolver.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "content/CaseFold.h"

namespace PathResolver {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The entry of the folder whose name equals the wanted one ignoring case, the first in byte order
// when there are several, so that the same disc always resolves the same way.
std::optional<std::string> FindEntryIgnoringCase(const fs::path& folder, std::string_view wanted) {
    std::optional<std::string> found;
    std::error_code error;
    fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (CaseFold::EqualsIgnoringCase(name, wanted) && (!found || name < *found)) {
            found = std::move(name);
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
    const std::optional<std::string> entry = FindEntryIgnoringCase(folder, component);
    if (!entry) {
        return std::nullopt;
    }
    return folder / *entry;
}

std::optional<fs::path> ResolveIgnoringCase(std::string_view name) {
    fs::path resolved = name.starts_with('/') ? fs::path("/") : fs::path();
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
    std::string converted(name);
    std::replace(converted.begin(), converted.end(), '\\', '/');
    fs::path exact(converted);
    if (Exists(exact)) {
        return exact;
    }
    return ResolveIgnoringCase(converted).value_or(exact);
}

}  // namespace PathResolver
