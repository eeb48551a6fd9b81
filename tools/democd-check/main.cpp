// democd-check: tools for disc editors, run from a disc's root.
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <string>

#include "PictureCheck.h"

namespace {

int Usage() {
    std::cerr << "usage: democd-check picture FILE [OUT-DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs fonts and a painter, not a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "picture" && (argc == 3 || argc == 4)) {
        return DemoCdCheck::CheckPicture(argv[2], argc == 4 ? argv[3] : "", std::cout);
    }
    return Usage();
}
