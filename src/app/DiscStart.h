#pragma once

#include <optional>

#include "discsearch/DiscArgument.h"

namespace App {

// Answers --help, --version and a wrong command line on the standard streams, without a window;
// gives the exit status then.
std::optional<int> AnswerWithoutWindow(const DiscSearch::CommandLine& line);

// Finds the disc and makes its root the working directory, before anything reads from the disc:
// the folder the command line names, or the one the search finds, or the one the reader chooses
// when several are mounted. Gives the exit status when the program is to end instead of showing its
// menu: no disc (a box has said so) or none chosen.
std::optional<int> EnterDisc(const DiscSearch::CommandLine& line);

}  // namespace App
