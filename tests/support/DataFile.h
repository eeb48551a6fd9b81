#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

// The folder tests/data/<folder> of the repository; its SOURCES.md says where each file comes from.
std::filesystem::path DataFolder(const std::filesystem::path& folder);

// A whole file's bytes. A file that cannot be read throws std::runtime_error naming it, which
// fails the test that asked for it.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
// The same as text, byte for byte.
std::string ReadText(const std::filesystem::path& file);
// The bytes of tests/data/<folder>/<name>.
std::vector<std::uint8_t> ReadDataFile(const std::filesystem::path& folder,
                                       const std::filesystem::path& name);

// A table of reference values that a script beside the data wrote: one row a line, its fields
// apart by spaces; lines that start with "#" and empty lines are no rows.
using TableRow = std::vector<std::string>;
std::vector<TableRow> ReadTable(const std::filesystem::path& file);
// A field of such a table written in hexadecimal, with or without "0x".
std::uint64_t HexField(const std::string& field);

}  // namespace Testing
