/*
 * Reads argv into a CommandLine and turns the one disc argument into a folder. ReadCommandLine
 * sorts arguments into options and disc names. FolderFromArgument keeps a plain path as it is; of
 * URIs it accepts only a local file: URI, whose host, query and fragment it strips before
 * percent-decoding the rest.
 */
#include "discsearch/DiscArgument.h"

#include <algorithm>
#include <string>
#include <vector>

namespace DiscSearch {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // A '%' needs two characters after it: "%4" at the end fails the whole decode instead of
        // passing through.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const std::optional<int> high = HexDigit(text[i + 1]);
        const std::optional<int> low = HexDigit(text[i + 2]);
        // Each %XY becomes the byte 16*X+Y, e.g. "%2f" gives 47; "%00" is refused so the path
        // never holds a NUL byte.
        if (!high || !low || (*high == 0 && *low == 0)) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*high * 16 + *low);
        i += 2;
    }
    return bytes;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Schemes and host names compare without regard to ASCII letter case.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameNoCase(text.substr(0, prefix.size()), prefix);
}

// A URI's scheme: letters first, then letters, digits, "+", "-" or ".", then ":". A path such as
// "C:" or "disc:12" would be one too, so only names that cannot be a relative path of this
// program's discs count: those followed by "//" or a scheme this program knows.
bool LooksLikeUri(std::string_view argument) {
    const std::size_t colon = argument.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = argument[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // The first character must be a letter; later ones may also be digits, '+', '-' or '.'.
        if (!letter && !(i > 0 && other)) {
            return false;
        }
    }
    return argument.substr(colon + 1).starts_with("//") || StartsWithNoCase(argument, "file:");
}

bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument.starts_with('-');
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
    using Request = CommandLine::Request;
    CommandLine line;
    // After the first "--" every argument is a disc name, even "-x".
    bool options = true;
    std::vector<std::string_view> discs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && argc == 2 && (argument == "--help" || argument == "-h")) {
            line.request = Request::Help;
        } else if (options && argc == 2 && argument == "--version") {
            line.request = Request::Version;
        } else if (options && (IsOption(argument) || argument == "-")) {
            line.request = Request::Wrong;
        } else {
            discs.push_back(argument);
        }
    }
    // Two or more disc names make the line wrong and leave disc unset.
    if (discs.size() > 1) {
        line.request = Request::Wrong;
    } else if (discs.size() == 1) {
        line.disc = std::string(discs.front());
    }
    return line;
}

std::optional<std::filesystem::path> FolderFromArgument(std::string_view argument,
                                                        std::string_view hostName) {
    if (argument.empty()) {
        return std::nullopt;
    }
    if (!LooksLikeUri(argument)) {
        return std::filesystem::path(argument);
    }
    if (!StartsWithNoCase(argument, "file:")) {
        return std::nullopt;
    }
    std::string_view rest = argument.substr(5);
    // Cut before decoding, so an escaped "%3F" stays in the path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !SameNoCase(host, "localhost") &&
            !(!hostName.empty() && SameNoCase(host, hostName))) {
            return std::nullopt;
        }
        rest.remove_prefix(slash);
    }
    // Both forms must leave an absolute path: "file:x" fails.
    if (!rest.starts_with('/')) {
        return std::nullopt;
    }
    const std::optional<std::string> path = PercentDecoded(rest);
    if (!path) {
        return std::nullopt;
    }
    return std::filesystem::path(*path);
}

}  // namespace DiscSearch
