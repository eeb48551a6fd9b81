/*
 * Creates a uniquely named temporary folder, writes test files into it, and deletes the folder
 * with its contents on destruction.
 */
#include "ScratchDirectory.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Testing {
namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "democd-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX inside the string itself, so pattern then holds the
    // final name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder");
    }
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path ScratchDirectory::Write(const fs::path& relativeName, std::string_view bytes) const {
    const fs::path file = path_ / relativeName;
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

}  // namespace Testing
