/*
 * Makes a scratch folder the working directory for as long as the fixture lives, and writes files
 * into it. The constructor saves the old directory before switching.
 */
#include "DiscFixture.h"

#include <string>
#include <system_error>

namespace Testing {
namespace fs = std::filesystem;

DiscFixture::DiscFixture() : previous_(fs::current_path()) {
    fs::current_path(Root());
}

DiscFixture::~DiscFixture() {
    // Back where the test started before the folder goes.
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when the old directory cannot be
    // entered again.
    fs::current_path(previous_, ignored);
}

void DiscFixture::Write(std::string_view relativePath, std::string_view bytes) const {
    folder_.Write(fs::path(relativePath), bytes);
}

void DiscFixture::WriteContent(std::string_view relativePath, std::string_view text) const {
    std::string bytes;
    for (char c : text) {
        // "a\nb" becomes "a\r\nb"; a CR already written before an LF is doubled.
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    Write(relativePath, bytes);
}

void DiscFixture::Copy(const fs::path& source, std::string_view relativePath) const {
    const fs::path path = Root() / fs::path(relativePath);
    fs::create_directories(path.parent_path());
    // Overwriting lets a test replace a file it wrote earlier.
    fs::copy_file(source, path, fs::copy_options::overwrite_existing);
}

fs::path SampleDisc() {
    return fs::path(DEMOCD_SOURCE_DIR) / "sample-disc";
}

}  // namespace Testing
