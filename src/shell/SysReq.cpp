#include "shell/SysReq.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "content/CaseFold.h"
#include "content/PathResolver.h"
#include "ui/TApplication.h"

namespace SysReq {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 4> kWindowsExtensions = {".exe", ".com", ".bat", ".msi"};
constexpr std::string_view kElfMagic =
    "\x7F"
    "ELF";

QString FromFileSystem(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// Never through a shell: the program and each argument reach exec as they are.
void StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory) {
    QStringList qtArguments;
    for (const std::string& argument : arguments) {
        qtArguments.append(FromFileSystem(argument));
    }
    QProcess::startDetached(FromFileSystem(program), qtArguments, FromFileSystem(workingDirectory));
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
    std::array<char, 4> magic{};
    std::ifstream file(path, std::ios::binary);
    file.read(magic.data(), magic.size());
    const std::string_view start(magic.data(), static_cast<std::size_t>(file.gcount()));
    return start.starts_with("#!") || start == kElfMagic;
}

bool IsWindowsProgram(const fs::path& path) {
    const std::string extension = path.extension().string();
    return std::any_of(
        kWindowsExtensions.begin(), kWindowsExtensions.end(),
        [&](std::string_view windows) { return CaseFold::EqualsIgnoringCase(extension, windows); });
}

std::string WineProgram() {
    return QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("wine"))).toStdString();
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

TLaunch LaunchFor(std::string_view command) {
    const fs::path resolved = PathResolver::ResolvePath(command);
    if (IsRegularFile(resolved)) {
        if (IsWindowsProgram(resolved)) {
            if (std::string wine = WineProgram(); !wine.empty()) {
                const std::string file = AsFileArgument(resolved);
                if (CaseFold::EqualsIgnoringCase(resolved.extension().string(), ".msi")) {
                    return {std::move(wine), {"msiexec", "/i", file}};
                }
                return {std::move(wine), {file}};
            }
        } else if (IsNativeProgram(resolved)) {
            // An absolute path, so that a bare name is never looked up on PATH.
            std::error_code error;
            return {fs::absolute(resolved, error).lexically_normal().native(), {}};
        }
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
