#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SysReq {

// Gets the program out of the way by minimising all its windows, then hands
// one document or program from the disc to the desktop: it is started or
// opened and this call returns at once. Failures are silent; the program
// stays minimised. The command names one file, however long it is and
// whatever characters it holds: it never reaches a shell.
void RunProgram(const std::string& Command);

// What is started for a command: a program and its arguments, run with the
// disc's root as working directory.
struct TLaunch {
    std::string program;
    std::vector<std::string> arguments;

    bool operator==(const TLaunch&) const = default;
};

// What a command's file is, as the launcher treats it: a Windows program goes
// to Wine, a native program (an executable ELF file or script) is started
// directly, and a document, or a name that leads to no regular file, goes to
// xdg-open.
enum class TCommandKind { Missing, WindowsProgram, NativeProgram, Document };
TCommandKind KindOf(const std::filesystem::path& resolved);
// Whether the file holds a Linux program, a script or a binary, marked executable or not: one
// without the mark goes to the desktop as a document.
bool HoldsProgram(const std::filesystem::path& path);

// The program's file as exec needs it: a name with a "/" as it is, a bare
// name looked up on PATH as the shell would ("wine", "xdg-open"), or nothing
// when this machine has none. Paths stay bytes throughout.
std::optional<std::string> FindProgram(const std::string& name);

// The one place that decides how a command is opened. The name goes through
// the path resolver; a Windows program goes to Wine when `wine` is on PATH, a
// native program (an executable ELF file or script) is started directly, and
// everything else, a name that matches no file included, goes to xdg-open.
TLaunch LaunchFor(std::string_view command);

// How a program is started: its path, its arguments and the working
// directory. Tests replace the launcher to see what would be started; an
// empty launcher puts the program's own back.
using TLauncher =
    std::function<void(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDirectory)>;
void SetLauncher(TLauncher launcher);

}  // namespace SysReq
