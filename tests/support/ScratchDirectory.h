#pragma once

#include <filesystem>
#include <string_view>

namespace Testing {

// A fresh folder under the system's temporary folder, made with mkdtemp and removed with
// everything in it when the object goes away, so that tests can write real files and never see
// each other's.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes the bytes to a file under the folder, creating its folders, and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relativeName,
                                std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

}  // namespace Testing
