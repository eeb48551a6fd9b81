#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace DiscSearch {

// What the program is asked on its command line: `democd [--] [DISC]`, `democd --help` (or -h),
// `democd --version`. Anything else (an unknown option, a second argument) is wrong.
struct CommandLine {
    enum class Request { Run, Help, Version, Wrong };
    Request request = Request::Run;
    std::optional<std::string> disc;
};
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The folder that the program's one argument names: a path as it stands, or a local "file:" URI
// as a desktop hands a mounted medium to its handler ("file:///run/media/reader/DISC%2012"),
// decoded to the bytes of the path. A URI names this computer with no host, "localhost" or the
// computer's own host name. Nothing for any other URI, a URI of another host, or an escape that is
// not two hexadecimal digits or stands for a NUL byte.
std::optional<std::filesystem::path> FolderFromArgument(std::string_view argument,
                                                        std::string_view hostName = {});

}  // namespace DiscSearch
