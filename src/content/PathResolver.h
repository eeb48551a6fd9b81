#pragma once

#include <filesystem>
#include <string_view>

// Every file the program opens is named through here. Names come from the program and from
// content files written on Windows, so they use "\" and Windows-1251 bytes, and may differ in
// letter case from the files on a disc copied to a file system that tells case apart; a Linux mount
// of the disc (Joliet, UDF) shows the same names in UTF-8.
namespace PathResolver {

// Turns "\" into "/" and, when no file of exactly that name exists, matches each folder and the
// file by its text: a folder entry matches when it spells the same text as the same bytes or in
// UTF-8, without regard to letter case (ASCII and Windows-1251 letters). The closest spelling wins:
// the exact bytes, then the same text in the same case, then the same text in another case, the
// first in byte order among equals. Each folder on the way is listed at most once. A relative name
// stays relative to the working directory. When nothing matches, the name is returned with its
// separators converted, so that opening it fails as usual. The result holds the names as they are
// stored on disk, byte for byte. Nothing is ever created or changed.
std::filesystem::path ResolvePath(std::string_view name);

// The same for a name inside a folder that is taken as it stands: a disc's root found on the
// system rather than named by a content file.
std::filesystem::path ResolvePathIn(const std::filesystem::path& folder, std::string_view name);

}  // namespace PathResolver
