#pragma once

#include <set>
#include <string>
#include <vector>

namespace DemoCdCheck {

// A piece of a picture's file name from disc text (Windows-1251 bytes):
// decoded as the report decodes it, with the characters file systems refuse
// or read as a path (/ \ : * ? " < > |, control characters) and leading dots
// turned into "_", and cut to at most kNamePartBytes bytes of UTF-8 at a
// character's end, so that no disc text can lead a file out of its folder or
// past a file name's length.
std::string FileNamePart(const std::string& discBytes);
inline constexpr std::size_t kNamePartBytes = 80;

// A content file as a picture's name gives it: its path below data\.
std::string ContentFileNamePart(const std::string& file);

// The files one rendering writes into the output folder: each page picture
// and its thumbnail under thumbs/. They are listed in a manifest there, so
// that the next run removes them, and nothing else, before it draws anew.
class RenderFiles {
  public:
    static constexpr const char* kManifest = ".democd-check-files";
    static constexpr const char* kThumbs = "thumbs";

    explicit RenderFiles(std::string folder) : folder_(std::move(folder)) {}
    // Removes what the manifest of an earlier run lists, then makes the
    // thumbnail folder; false when it cannot be made.
    bool Prepare();
    // A free picture name for a page: base + ".png", or with "-2", "-3"...
    // when another page took it; it is recorded for the manifest.
    std::string Claim(const std::string& base);
    // Writes the manifest of the pictures claimed; false when it cannot.
    bool WriteManifest() const;
    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
    std::set<std::string> taken_;
    std::vector<std::string> claimed_;
};

}  // namespace DemoCdCheck
