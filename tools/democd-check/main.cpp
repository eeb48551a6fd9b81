// democd-check: tools for disc editors, run from a disc's root.
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "DiscCheck.h"
#include "Findings.h"
#include "PageStage.h"
#include "PictureCheck.h"
#include "content/PathResolver.h"
#include "ui/TApplication.h"

namespace {

int Usage() {
    std::cerr << "usage: democd-check [DISC-ROOT] [--json] [--render OUT-DIR]\n"
                 "       democd-check picture FILE [OUT-DIR]\n";
    return 2;
}

struct Options {
    std::string root = ".";
    bool json = false;
    std::string renderDir;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    bool rootGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--render" && i + 1 < argc) {
            options.renderDir = argv[++i];
        } else if (argument.starts_with("--") || rootGiven) {
            return false;
        } else {
            options.root = argument;
            rootGiven = true;
        }
    }
    return true;
}

// The disc is checked from its root, as the shell runs from it; the output
// folder is named from where the checker was started.
bool EnterDisc(Options& options) {
    if (!options.renderDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.renderDir, error);
        options.renderDir = std::filesystem::absolute(options.renderDir, error).native();
        if (error || !std::filesystem::is_directory(options.renderDir)) {
            std::cerr << "democd-check: cannot write pictures to " << options.renderDir << "\n";
            return false;
        }
    }
    if (chdir(options.root.c_str()) != 0) {
        std::cerr << "democd-check: cannot use " << options.root
                  << " as the disc's root: " << std::strerror(errno) << "\n";
        return false;
    }
    // Everything the shell reads lies in the data folder; without one this is no disc.
    std::error_code error;
    if (!std::filesystem::is_directory(PathResolver::ResolvePath("data"), error)) {
        std::cerr << "democd-check: " << options.root << " holds no data folder\n";
        return false;
    }
    return true;
}

int CheckDisc(Options options) {
    if (!EnterDisc(options)) {
        return 2;
    }
    DemoCdCheck::Findings findings;
    DemoCdCheck::DiscCheck check(findings);
    check.Run();
    DemoCdCheck::PageStage pages(findings, options.renderDir);
    const bool drawn = pages.Run(check.ItemPages());
    if (!options.renderDir.empty() && drawn) {
        DemoCdCheck::WriteContactSheet(options.renderDir, pages.Renderings(), findings);
    }
    if (options.json) {
        DemoCdCheck::PrintJson(findings, std::cout);
    } else {
        DemoCdCheck::PrintText(findings, std::cout);
    }
    if (!drawn) {
        std::cerr << "democd-check: cannot write pictures to " << options.renderDir << "\n";
        return 2;
    }
    return findings.HasErrors() ? 1 : 0;
}

// Qt's own warnings (the offscreen platform cannot raise windows, and says so)
// would drown the report.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(KeepQtQuiet);
    // Drawing needs fonts and a painter, not a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Ui::TApplication application(argc, argv);
    application.Initialize();
    // What makes the shell show an error box is reported by the walk.
    application.SetErrorBoxHandler([](const std::string&) {});
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "picture") {
        if (argc != 3 && argc != 4) {
            return Usage();
        }
        return DemoCdCheck::CheckPicture(argv[2], argc == 4 ? argv[3] : "", std::cout);
    }
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return Usage();
    }
    return CheckDisc(options);
}
