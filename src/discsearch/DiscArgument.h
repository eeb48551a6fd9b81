#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace DiscSearch {

// The folder that the program's one argument names: a path as it stands, or a local "file:" URI
// as a desktop hands a mounted medium to its handler ("file:///run/media/reader/DISC%2012"),
// decoded to the bytes of the path. Nothing for any other URI, a URI of another host, or an escape
// that is not two hexadecimal digits or stands for a NUL byte.
std::optional<std::filesystem::path> FolderFromArgument(std::string_view argument);

}  // namespace DiscSearch
