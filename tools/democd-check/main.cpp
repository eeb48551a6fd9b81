// democd-check: tools for disc editors, run from a disc's root.
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "DiscCheck.h"
#include "Findings.h"
#include "PageStage.h"
#include "PictureCheck.h"
#include "content/PathResolver.h"
#include "ui/TApplication.h"

namespace {

constexpr const char* kUsage =
    "usage: democd-check [DISC-ROOT] [--json] [--errors-only] [--ignore RULE]... "
    "[--render OUT-DIR]\n"
    "       democd-check picture FILE [OUT-DIR]\n"
    "       democd-check --help\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

int Help() {
    std::cout << kUsage << R"(
Checks the disc whose root is DISC-ROOT (default: the working directory) as the
shell reads it, and reports each finding on a line of its own, grouped by page:

  FILE: LEVEL [RULE] [SECTION] KEY: MESSAGE (HINT)

An error is what a reader of the disc meets broken; a notice is what the shell
copes with but an editor should know of. The hint, when there is one, says
what would mend it. A count of errors and notices ends the report.

Options:
  --json            report a JSON object instead: {"format": 1, "summary":
                    {"errors", "notices"}, "findings": [{level, rule, page,
                    file, line, section, key, message, hint}]}; when the disc
                    cannot be checked, {"format": 1, "error": REASON}
  --errors-only     leave notices out of the report and its counts
  --ignore RULE     leave the findings of RULE out; may be given again
  --render OUT-DIR  save each page as a PNG file named after what it shows,
                    with a thumbnail in OUT-DIR/thumbs, and a contact sheet
                    OUT-DIR/index.html; the files of the run before go first
  --help            show this text

The picture command loads one picture FILE as the shell does, and with OUT-DIR
draws it as the item page's frame and enlarged view.

Rules:
)";
    for (const DemoCdCheck::RuleInfo& rule : DemoCdCheck::Rules()) {
        std::string id = rule.id;
        id.resize(std::max<std::size_t>(id.size() + 1, 22), ' ');
        std::cout << "  " << id
                  << (rule.level == DemoCdCheck::TLevel::Error ? "error   " : "notice  ")
                  << rule.description << "\n";
    }
    std::cout << R"(
Exit status: 0 without errors, 1 with errors, 2 when the disc cannot be
checked (no such folder, no data folder, pictures cannot be written) or the
options are wrong.
)";
    return 0;
}

struct Options {
    std::string root = ".";
    bool help = false;
    bool json = false;
    bool errorsOnly = false;
    std::set<DemoCdCheck::TRule> ignored;
    std::string renderDir;
};

// Why the options cannot be used; nothing when they can.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& options) {
    bool rootGiven = false;
    // A JSON reader is answered in JSON even about options before "--json".
    options.json = std::find(argv + 1, argv + argc, std::string_view("--json")) != argv + argc;
    // Only "--ignore" and "--render" take a value, and only when another argument follows; given
    // last, they fall through to the "--" branch. "democd-check --render" thus fails with "unknown
    // option or missing value: --render". Parsing never stops early, so "--help" does not excuse a
    // later bad option.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            options.help = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--errors-only") {
            options.errorsOnly = true;
        } else if (argument == "--ignore" && i + 1 < argc) {
            // The pre-increment consumes the rule name, so the loop does not read it again as a
            // disc root. Ignoring the same rule twice leaves one entry in the set.
            const std::optional<DemoCdCheck::TRule> rule = DemoCdCheck::RuleNamed(argv[++i]);
            if (!rule) {
                return std::string("no rule is named ") + argv[i] + " (see --help)";
            }
            options.ignored.insert(*rule);
        } else if (argument == "--render" && i + 1 < argc) {
            options.renderDir = argv[++i];
        } else if (argument.starts_with("--")) {
            return "unknown option or missing value: " + argument;
        } else if (rootGiven) {
            return "more than one disc root: " + argument;
        } else {
            options.root = argument;
            rootGiven = true;
        }
    }
    return std::nullopt;
}

// The disc is checked from its root, as the shell runs from it; the output
// folder is named from where the checker was started.
std::optional<std::string> EnterDisc(Options& options) {
    // OUT-DIR is created and made absolute before the chdir below, because afterwards a relative
    // name would resolve against the disc root. The is_directory test catches a folder that could
    // not be made.
    if (!options.renderDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.renderDir, error);
        options.renderDir = std::filesystem::absolute(options.renderDir, error).native();
        if (error || !std::filesystem::is_directory(options.renderDir)) {
            return "cannot write pictures to " + options.renderDir;
        }
    }
    // The system's error text is appended, so a missing folder and a refused one read differently.
    if (chdir(options.root.c_str()) != 0) {
        return "cannot use " + options.root + " as the disc's root: " + std::strerror(errno);
    }
    // Everything the shell reads lies in the data folder; without one this is no disc.
    std::error_code error;
    // With the error_code overload, an unreadable or missing path counts as "no data folder"
    // instead of throwing.
    if (!std::filesystem::is_directory(PathResolver::ResolvePath("data"), error)) {
        return options.root + " holds no data folder";
    }
    return std::nullopt;
}

// Reasons the disc cannot be checked go where the report would: a JSON
// reader gets an object, not silence.
int CannotCheck(const Options& options, const std::string& reason) {
    // In JSON mode the findings are empty and the reason fills the "error" member. Either way the
    // exit status is 2.
    if (options.json) {
        DemoCdCheck::PrintJson({}, reason, std::cout);
    } else {
        std::cerr << "democd-check: " << reason << "\n";
    }
    return 2;
}

// Options arrive by value because EnterDisc rewrites renderDir. The order matters: filters are set
// before any check runs, and the disc walk runs before the page stage that takes its item pages.
// Lines are attached only after both stages, so page findings get lines too, and before the
// contact sheet and the report that show them.
int CheckDisc(Options options) {
    if (const std::optional<std::string> reason = EnterDisc(options)) {
        return CannotCheck(options, *reason);
    }
    DemoCdCheck::Findings findings;
    findings.LeaveOut(options.ignored, options.errorsOnly);
    DemoCdCheck::DiscCheck check(findings);
    check.Run();
    DemoCdCheck::PageStage pages(findings, options.renderDir);
    // Run returns false when the page pictures could not be saved.
    const bool drawn = pages.Run(check.ItemPages());
    // The pages' findings stand even when their pictures could not be saved.
    const std::optional<std::string> failure =
        drawn ? std::nullopt : std::optional("cannot write pictures to " + options.renderDir);
    findings.SetLines(
        [&check](const DemoCdCheck::Finding& finding) { return check.LineOf(finding); });
    // The contact sheet is written only when rendering was asked for and every picture was saved.
    if (!options.renderDir.empty() && drawn) {
        DemoCdCheck::WriteContactSheet(options.renderDir, pages.Renderings(), findings);
    }
    if (options.json) {
        DemoCdCheck::PrintJson(findings, failure, std::cout);
    } else {
        DemoCdCheck::PrintText(findings, std::cout);
    }
    // The report is printed first. A picture failure then gives status 2, which outranks the 1 for
    // errors.
    if (failure) {
        std::cerr << "democd-check: " << *failure << "\n";
        return 2;
    }
    return findings.HasErrors() ? 1 : 0;
}

// Qt's own warnings (the offscreen platform cannot raise windows, and says so)
// would drown the report.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped; only critical and fatal ones reach stderr.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The handler is installed before the application object exists, so messages raised while it
    // starts are filtered too.
    qInstallMessageHandler(KeepQtQuiet);
    // Drawing needs fonts and a painter, not a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Ui::TApplication application(argc, argv);
    application.Initialize();
    // What makes the shell show an error box is reported by the walk.
    application.SetErrorBoxHandler([](const std::string&) {});
    // "picture" is recognised only as the very first argument and bypasses option parsing.
    // "democd-check --json picture x" instead takes "picture" as the disc root, then fails on "x"
    // as a second root.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "picture") {
        // The forms accepted are "picture FILE" and "picture FILE OUT-DIR"; without OUT-DIR an
        // empty string is passed.
        if (argc != 3 && argc != 4) {
            return Usage();
        }
        return DemoCdCheck::CheckPicture(argv[2], argc == 4 ? argv[3] : "", std::cout);
    }
    Options options;
    // A bad option is always reported on stderr. If "--json" appears anywhere, the reason is also
    // printed as a JSON object on stdout before the usage text, and the exit status is 2.
    if (const std::optional<std::string> reason = ParseOptions(argc, argv, options)) {
        std::cerr << "democd-check: " << *reason << "\n";
        if (options.json) {
            DemoCdCheck::PrintJson({}, reason, std::cout);
        }
        return Usage();
    }
    // Help is shown only once all options have parsed, so "--help --bogus" prints the usage error
    // instead.
    if (options.help) {
        return Help();
    }
    return CheckDisc(options);
}
