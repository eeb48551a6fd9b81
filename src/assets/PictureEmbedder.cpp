// Writes the C++ source that builds the window pictures into the program:
//
//     democd_embed_pictures OUTPUT.cpp PICTURE.bmp...
//
// Each picture is decoded by the program's own bitmap reader into its
// palette indexes, rows from the top, which the program then draws from
// where they lie. Built-in pictures are stored with 8 bits a pixel, as
// scripts/make-builtin-pictures.py writes any picture of 256 colours or
// fewer; any other picture fails the build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/codecs/BitmapFile.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename Value>
void WriteValues(std::ostream& out, const std::vector<Value>& values) {
    constexpr std::size_t kPerLine = 24;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << +values[i] << ((i + 1) % kPerLine == 0 ? ",\n" : ",");
    }
    out << '\n';
}

void WritePicture(std::ostream& out, std::size_t number, const Codecs::IndexedImage& image) {
    out << "alignas(4) constexpr std::uint8_t kIndexes" << number << "[] = {\n";
    WriteValues(out, image.indexes);
    out << "};\nconstexpr std::uint32_t kColors" << number << "[] = {\n";
    WriteValues(out, image.colors);
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: democd_embed_pictures OUTPUT.cpp PICTURE.bmp...\n", stderr);
        return 2;
    }
    std::ostringstream pictures;
    std::ostringstream table;
    for (int arg = 2; arg < argc; ++arg) {
        const std::filesystem::path path = argv[arg];
        const std::optional<Codecs::IndexedImage> image =
            Codecs::ReadIndexedBitmapFile(ReadFile(path));
        if (!image) {
            std::fprintf(stderr,
                         "democd_embed_pictures: %s is not a whole uncompressed bitmap of 8 bits "
                         "a pixel\n",
                         argv[arg]);
            return 1;
        }
        const auto number = static_cast<std::size_t>(arg - 2);
        WritePicture(pictures, number, *image);
        table << "    {\"" << path.filename().string() << "\", " << image->width << ", "
              << image->height << ", " << image->rowBytes << ", kColors" << number << ", kIndexes"
              << number << "},\n";
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made by democd_embed_pictures from the pictures under src/assets/images;\n"
           "// change the pictures, not this file.\n"
           "#include <array>\n#include <cstdint>\n\n#include \"assets/EmbeddedPictures.h\"\n\n"
           "namespace Assets {\nnamespace {\n\n"
        << pictures.str() << "constexpr std::array<EmbeddedPicture, " << argc - 2
        << "> kPictures = {{\n"
        << table.str()
        << "}};\n\n}  // namespace\n\n"
           "const std::span<const EmbeddedPicture> kEmbeddedPictures{kPictures};\n\n"
           "}  // namespace Assets\n";
    return out.good() ? 0 : 1;
}
