#pragma once

#include <filesystem>
#include <string_view>

// Every file the program opens is named through here. Names come from the program and from
// content files written on Windows, so they use "\" and may differ in letter case from the files on
// a disc copied to a file system that tells case apart.
namespace PathResolver {

// Turns "\" into "/" and, when no file of exactly that name exists, matches each folder and the
// file without regard to letter case, preferring the exact spelling and otherwise the first match
// in byte order. A relative name stays relative to the working directory. When nothing matches,
// the name is returned with its separators converted, so that opening it fails as usual. Nothing
// is ever created or changed.
std::filesystem::path ResolvePath(std::string_view name);

}  // namespace PathResolver
