/*
 * Turns the parsed command line into either an answer on the standard streams or a working
 * directory at a disc's root. A named disc is resolved by DiscSearch::FolderFromArgument, entered
 * with chdir and checked with DiscSearch::HoldsDisc. Without one, DiscSearch::FindDiscs searches
 * places gathered from the process, and with several results the chooser picks one. Failures to
 * find or enter a disc go through NoDisc, which prints the message on standard error, shows it in
 * an error box and gives exit status 1; a wrong command line gives 2.
 */
#include "app/DiscStart.h"

#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/DiscChooser.h"
#include "assets/Version.h"
#include "discsearch/DiscArgument.h"
#include "discsearch/DiscSearch.h"
#include "ui/TApplication.h"

namespace App {
namespace fs = std::filesystem;
namespace {

constexpr int kNoDisc = 1;
constexpr int kUsageError = 2;
constexpr char kUsage[] = "usage: democd [--] [DISC]\n       democd --help | --version\n";
constexpr char kNotFound[] =
    "No demo disc found. Insert the disc, or start democd in the disc's folder.";

// Paths are shown by decoding their native bytes with Qt's file-name encoding.
QString Shown(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// Said on standard error as well, for a reader who started the program in a terminal.
int NoDisc(const QString& where) {
    const QString text = QString::fromLatin1(kNotFound) + "\n\n" + where;
    std::cerr << "democd: " << text.toLocal8Bit().toStdString() << "\n";
    Ui::Application().ShowErrorBox(text);
    return kNoDisc;
}

// A table that cannot be opened reads as an empty string.
std::string ReadMountTable(const fs::path& systemRoot) {
    std::ifstream file(systemRoot / "proc/self/mounts", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string UserName() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_name ? entry->pw_name : "";
}

// Tests stand a scratch folder in for the system's root, with a mount table of their own.
fs::path SystemRoot() {
    // An empty variable counts as unset.
    const char* root = std::getenv("DEMOCD_SYSTEM_ROOT");
    return root && *root ? fs::path(root) : fs::path("/");
}

DiscSearch::Places SystemPlaces() {
    DiscSearch::Places places;
    std::error_code error;
    // The error_code overloads do not throw: a failure leaves an empty path, which WhereLooked
    // then shows without a path.
    places.workingFolder = fs::current_path(error);
    places.programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    places.systemRoot = SystemRoot();
    // The lambda holds its own copy of the root and reads the table each time the search calls it.
    places.mountTable = [root = places.systemRoot] { return ReadMountTable(root); };
    places.user = UserName;
    return places;
}

// One place a line, so that the box breaks its lines between places rather than inside a path.
QString WhereLooked(const DiscSearch::Places& places) {
    QStringList media;
    for (const fs::path& folder : DiscSearch::MediaFolders(places.user())) {
        media << Shown(folder);
    }
    // The last media folder is taken off so the list reads as "a, b, c or d".
    const QString last = media.takeLast();
    const auto folder = [](const QString& what, const fs::path& path) {
        return path.empty() ? what : what + ", " + Shown(path);
    };
    return QString(
               "Looked for data/menus.d in:\n\u2022 %1\n\u2022 %2\n\u2022 every disc mounted in "
               "a folder of %3")
        .arg(folder("the working folder", places.workingFolder),
             folder("the program's folder", places.programFolder),
             media.join(", ") + " or " + last);
}

// The exit status when the folder cannot be entered.
std::optional<int> Enter(const fs::path& folder) {
    // chdir makes the disc's root the working directory for the rest of the process; on failure,
    // the errno text goes into the box.
    if (chdir(folder.c_str()) != 0) {
        return NoDisc(QString("%1 cannot be opened: %2.")
                          .arg(Shown(folder), QString::fromLocal8Bit(std::strerror(errno))));
    }
    return std::nullopt;
}

std::string HostName() {
    // The buffer is zeroed and gethostname gets one byte less than its size, so the name stays
    // terminated even when cut short.
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

std::optional<int> EnterNamedDisc(const std::string& argument) {
    const std::optional<fs::path> folder = DiscSearch::FolderFromArgument(argument, HostName());
    if (!folder) {
        return NoDisc(QString("%1 is neither a folder nor the file: address of a folder on this "
                              "computer.")
                          .arg(QFile::decodeName(QByteArray::fromStdString(argument))));
    }
    if (const std::optional<int> status = Enter(*folder)) {
        return status;
    }
    // After the chdir, "." is the named folder.
    if (!DiscSearch::HoldsDisc(".")) {
        return NoDisc(QString("%1 holds no data/menus.d that can be read.").arg(Shown(*folder)));
    }
    return std::nullopt;
}

std::optional<int> EnterFoundDisc() {
    const DiscSearch::Places places = SystemPlaces();
    const std::vector<DiscSearch::Disc> discs = DiscSearch::FindDiscs(places);
    if (discs.empty()) {
        return NoDisc(WhereLooked(places));
    }
    std::size_t chosen = 0;
    // A single disc is entered without showing the chooser.
    if (discs.size() > 1) {
        std::vector<std::string> lines;
        for (const DiscSearch::Disc& disc : discs) {
            lines.push_back(DiscSearch::ChooserLine(disc));
        }
        const std::optional<std::size_t> choice = ChooseDisc(lines);
        if (!choice) {
            // No choice ends the program without a box, unlike the other failures.
            return kNoDisc;
        }
        chosen = *choice;
    }
    return Enter(discs[chosen].root);
}

}  // namespace

std::optional<int> AnswerWithoutWindow(const DiscSearch::CommandLine& line) {
    using Request = DiscSearch::CommandLine::Request;
    switch (line.request) {
        case Request::Help:
            std::cout
                << kUsage
                << "Shows the demo disc whose root folder DISC names (a path or a file: URI).\n"
                   "Without DISC: the working folder, the program's folder, or a disc\n"
                   "mounted in /run/media/USER, /media/USER, /media or /mnt.\n";
            return 0;
        case Request::Version:
            std::cout << "democd " << Assets::kFileVersionText << "\n";
            return 0;
        case Request::Wrong:
            std::cerr << kUsage;
            return kUsageError;
        case Request::Run:
            break;
    }
    // Only Run comes here, telling main to go on and open the window.
    return std::nullopt;
}

std::optional<int> EnterDisc(const DiscSearch::CommandLine& line) {
    return line.disc ? EnterNamedDisc(*line.disc) : EnterFoundDisc();
}

}  // namespace App
