#pragma once

#include <filesystem>
#include <string_view>

#include "ScratchDirectory.h"

namespace Testing {

// A disc made for one test: a scratch folder that becomes the working
// directory while the fixture lives, as the program runs from a disc's
// root. Files are written byte for byte, so tests control code page and
// line ends.
class DiscFixture {
  public:
    DiscFixture();
    DiscFixture(const DiscFixture&) = delete;
    DiscFixture& operator=(const DiscFixture&) = delete;
    ~DiscFixture();

    const std::filesystem::path& Root() const { return folder_.Path(); }

    // Writes a file at a path relative to the root ("/" separated),
    // creating its folders.
    void Write(std::string_view relativePath, std::string_view bytes) const;
    // Writes an INI-style content file, turning each "\n" into CR LF.
    void WriteContent(std::string_view relativePath, std::string_view text) const;
    void Copy(const std::filesystem::path& source, std::string_view relativePath) const;

  private:
    std::filesystem::path previous_;
    ScratchDirectory folder_;
};

// The folder of the repository's sample disc.
std::filesystem::path SampleDisc();

}  // namespace Testing
