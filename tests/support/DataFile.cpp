/*
 * Reads test data from the repository's tests/data tree and parses the reference tables beside it.
 * Every read goes through one template that loads a whole file as bytes or as text. ReadDataFile
 * joins DataFolder with ReadBytes. ReadTable reads the file as text and splits each line into
 * fields. HexField converts one of those fields.
 */
#include "DataFile.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace Testing {
namespace fs = std::filesystem;

fs::path DataFolder(const fs::path& folder) {
    return fs::path(DEMOCD_SOURCE_DIR) / "tests" / "data" / folder;
}

namespace {

template <typename Container>
Container ReadWhole(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // istreambuf_iterator skips no whitespace, so every byte arrives unchanged; an empty file
    // gives an empty container.
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    return ReadWhole<std::vector<std::uint8_t>>(file);
}

std::string ReadText(const fs::path& file) {
    return ReadWhole<std::string>(file);
}

std::vector<std::uint8_t> ReadDataFile(const fs::path& folder, const fs::path& name) {
    return ReadBytes(DataFolder(folder) / name);
}

std::vector<TableRow> ReadTable(const fs::path& file) {
    std::istringstream lines(ReadText(file));
    std::vector<TableRow> rows;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // istream_iterator splits on any whitespace, so tabs and repeated spaces also separate
        // fields, and a blank line gives an empty row.
        TableRow row{std::istream_iterator<std::string>(words),
                     std::istream_iterator<std::string>()};
        // Only the first field is tested, so a line "a #b" keeps "#b" as its second field.
        if (!row.empty() && !row.front().starts_with("#")) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::uint64_t HexField(const std::string& field) {
    std::size_t used = 0;
    const std::uint64_t value = std::stoull(field, &used, 16);
    // stoull stops at the first character that is not a digit, so "1Fz" uses 2 of 3 characters and
    // is rejected here rather than read as 0x1F.
    if (used != field.size()) {
        throw std::invalid_argument("not a hexadecimal field: " + field);
    }
    return value;
}

}  // namespace Testing
