/*
 * Builds file-name pieces from disc text and keeps track of the PNG files one rendering writes.
 * Prepare must run first: it deletes what the previous run's manifest lists and makes thumbs/.
 * Claim then hands out unique names and records them, and WriteManifest saves that record, so the
 * next Prepare removes exactly these files.
 */
#include "RenderFiles.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "Findings.h"

namespace DemoCdCheck {
namespace {

// Control bytes, DEL and the characters that Windows refuses or that read as path separators.
bool Unsafe(unsigned char c) {
    return c < 0x20 || c == 0x7f ||
           std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

// A manifest line is a picture name in the folder or in thumbs/, never
// anything a hand-edited or damaged manifest could point elsewhere with.
bool IsOwnPicture(std::string_view line) {
    // Only a name with at most one thumbs/ prefix, no further slash, no leading dot and a .png
    // ending passes.
    const std::string thumbs = std::string(RenderFiles::kThumbs) + "/";
    if (line.starts_with(thumbs)) {
        line.remove_prefix(thumbs.size());
    }
    return line.ends_with(".png") && !line.starts_with(".") &&
           line.find('/') == std::string_view::npos && line.find('\0') == std::string_view::npos;
}

}  // namespace

// leading stays true only while every character so far is a dot, so "..x" becomes "__x" but "a.b"
// keeps its dot.
std::string FileNamePart(const std::string& discBytes) {
    std::string name = ForDisplay(discBytes);
    bool leading = true;
    for (char& c : name) {
        leading = leading && c == '.';
        if (leading || Unsafe(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    // Cutting at byte 80 could split a multi-byte character, so the end moves back over
    // continuation bytes (10xxxxxx) to the start of that character, which is dropped too.
    if (name.size() > kNamePartBytes) {
        std::size_t end = kNamePartBytes;
        // Back to the first byte of a UTF-8 sequence.
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
            --end;
        }
        name.resize(end);
    }
    return name;
}

// "DATA\games.d" gives "games.d", since the prefix is compared ignoring ASCII case. A name that is
// only the prefix, or lacks it, is used whole.
std::string ContentFileNamePart(const std::string& file) {
    constexpr std::string_view data = "data\\";
    const bool inData = file.size() > data.size() &&
                        std::equal(data.begin(), data.end(), file.begin(), [](char a, char b) {
                            return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
                        });
    return FileNamePart(inData ? file.substr(data.size()) : file);
}

// A missing manifest simply yields no lines. symlink_status does not follow links, so a listed
// name that is a link or a folder is left alone. Errors are collected in error and ignored, apart
// from the final folder test.
bool RenderFiles::Prepare() {
    const std::filesystem::path folder(folder_);
    std::ifstream manifest(folder / kManifest, std::ios::binary);
    std::error_code error;
    for (std::string line; std::getline(manifest, line);) {
        const std::filesystem::path file = folder / line;
        if (IsOwnPicture(line) && std::filesystem::symlink_status(file, error).type() ==
                                      std::filesystem::file_type::regular) {
            std::filesystem::remove(file, error);
        }
    }
    manifest.close();
    std::filesystem::remove(folder / kManifest, error);
    std::filesystem::create_directory(folder / kThumbs, error);
    return std::filesystem::is_directory(folder / kThumbs, error);
}

// Asking for "main" three times gives "main.png", "main-2.png" and "main-3.png". The set also
// catches a numbered name that matches another page's base.
std::string RenderFiles::Claim(const std::string& base) {
    std::string name = base + ".png";
    for (int n = 2; !taken_.insert(name).second; ++n) {
        name = base + "-" + std::to_string(n) + ".png";
    }
    claimed_.push_back(name);
    return name;
}

// Each picture is listed twice, once in the folder and once under thumbs/, which is the form
// IsOwnPicture accepts.
bool RenderFiles::WriteManifest() const {
    std::ofstream manifest(std::filesystem::path(folder_) / kManifest, std::ios::binary);
    for (const std::string& name : claimed_) {
        manifest << name << "\n" << kThumbs << "/" << name << "\n";
    }
    return static_cast<bool>(manifest);
}

}  // namespace DemoCdCheck
