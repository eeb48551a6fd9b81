#pragma once

#include <optional>

namespace App {

// Finds the disc and makes its root the working directory, before anything reads from the disc:
// the folder the one argument names, or the one the search finds, or the one the reader chooses
// when several are mounted. Gives the exit status when the program is to end instead of showing its
// menu: after --help or --version, a wrong command line, or no disc (a box has said so).
std::optional<int> EnterDisc(int argc, char** argv);

}  // namespace App
