#include "DiscFixture.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace Testing {
namespace fs = std::filesystem;

DiscFixture::DiscFixture() : previous_(fs::current_path()) {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("democd-disc-" + std::to_string(random()));
    fs::create_directories(root_);
    fs::current_path(root_);
}

DiscFixture::~DiscFixture() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(root_, ignored);
}

void DiscFixture::Write(std::string_view relativePath, std::string_view bytes) const {
    const fs::path path = root_ / fs::path(relativePath);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void DiscFixture::WriteContent(std::string_view relativePath, std::string_view text) const {
    std::string bytes;
    for (char c : text) {
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    Write(relativePath, bytes);
}

void DiscFixture::Copy(const fs::path& source, std::string_view relativePath) const {
    const fs::path path = root_ / fs::path(relativePath);
    fs::create_directories(path.parent_path());
    fs::copy_file(source, path, fs::copy_options::overwrite_existing);
}

fs::path SampleDisc() {
    return fs::path(DEMOCD_SOURCE_DIR) / "sample-disc";
}

}  // namespace Testing
