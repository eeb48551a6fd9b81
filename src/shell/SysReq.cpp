#include "shell/SysReq.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "content/CaseFold.h"
#include "content/PathResolver.h"
#include "ui/TApplication.h"

namespace SysReq {

std::optional<std::string> FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char* searchPath = std::getenv("PATH");
    std::string_view folders = searchPath != nullptr ? searchPath : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string_view folder = folders.substr(0, colon);
        std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == folders.size()) {
            return std::nullopt;
        }
        folders.remove_prefix(colon + 1);
    }
}

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 4> kWindowsExtensions = {".exe", ".com", ".bat", ".msi"};
constexpr std::string_view kElfMagic =
    "\x7F"
    "ELF";

// Runs in the forked child, where only async-signal-safe calls are allowed:
// everything it needs was prepared before the fork.
[[noreturn]] void ExecInNewSession(const char* program, char* const* argv,
                                   const char* workingDirectory) {
    ::setsid();
    // The grandchild is adopted by init, so nobody has to wait for it and
    // it outlives the shell.
    if (::fork() != 0) {
        ::_exit(0);
    }
    sigset_t noSignals;
    ::sigemptyset(&noSignals);
    ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::close_range(3, ~0U, 0);
    if (::chdir(workingDirectory) == 0) {
        ::execv(program, argv);
    }
    ::_exit(127);
}

// Never through a shell, and never through a text codec: the program, each
// argument and the working directory reach exec as the bytes they are,
// whatever their encoding.
void StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory) {
    const std::optional<std::string> file = FindProgram(program);
    if (!file) {
        return;
    }
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ExecInNewSession(file->c_str(), argv.data(), workingDirectory.c_str());
    }
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

TLauncher& CurrentLauncher() {
    static TLauncher launcher = StartDetached;
    return launcher;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Files on a disc without Unix permissions (ISO 9660, FAT) all carry execute
// bits, so the bit alone would try to run every read-me: only what the kernel
// can run, an ELF binary or a script with "#!", is started directly.
bool IsNativeProgram(const fs::path& path) {
    std::error_code error;
    const fs::perms permissions = fs::status(path, error).permissions();
    const fs::perms executable =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if (error || (permissions & executable) == fs::perms::none) {
        return false;
    }
    return HoldsProgram(path);
}

bool IsWindowsProgram(const fs::path& path) {
    const fs::path extension = path.extension();
    return std::any_of(kWindowsExtensions.begin(), kWindowsExtensions.end(),
                       [&](std::string_view windows) {
                           return CaseFold::EqualsIgnoringCase(extension.native(), windows);
                       });
}

// A relative name starting with "-" would be read as an option by the
// program it is handed to; "./" keeps it a file name.
std::string AsFileArgument(const fs::path& path) {
    const std::string& name = path.native();
    return name.starts_with('-') ? "./" + name : name;
}

std::string WorkingDirectory() {
    std::error_code error;
    return fs::current_path(error).native();
}

}  // namespace

bool HoldsProgram(const fs::path& path) {
    std::array<char, 4> magic{};
    std::ifstream file(path, std::ios::binary);
    file.read(magic.data(), magic.size());
    const std::string_view start(magic.data(), static_cast<std::size_t>(file.gcount()));
    return start.starts_with("#!") || start == kElfMagic;
}

TCommandKind KindOf(const fs::path& resolved) {
    if (!IsRegularFile(resolved)) {
        return TCommandKind::Missing;
    }
    if (IsWindowsProgram(resolved)) {
        return TCommandKind::WindowsProgram;
    }
    return IsNativeProgram(resolved) ? TCommandKind::NativeProgram : TCommandKind::Document;
}

TLaunch LaunchFor(std::string_view command) {
    const fs::path resolved = PathResolver::ResolvePath(command);
    switch (KindOf(resolved)) {
        case TCommandKind::WindowsProgram:
            if (std::optional<std::string> wine = FindProgram("wine")) {
                const std::string file = AsFileArgument(resolved);
                if (CaseFold::EqualsIgnoringCase(resolved.extension().native(), ".msi")) {
                    return {std::move(*wine), {"msiexec", "/i", file}};
                }
                return {std::move(*wine), {file}};
            }
            break;
        case TCommandKind::NativeProgram: {
            // An absolute path, so that a bare name is never looked up on PATH.
            std::error_code error;
            return {fs::absolute(resolved, error).lexically_normal().native(), {}};
        }
        case TCommandKind::Document:
        case TCommandKind::Missing:
            break;
    }
    return {"xdg-open", {AsFileArgument(resolved)}};
}

void RunProgram(const std::string& Command) {
    Ui::Application().Minimize();
    const TLaunch launch = LaunchFor(Command);
    CurrentLauncher()(launch.program, launch.arguments, WorkingDirectory());
}

void SetLauncher(TLauncher launcher) {
    CurrentLauncher() = launcher ? std::move(launcher) : TLauncher(StartDetached);
}

}  // namespace SysReq
