// Runs the metafile reader over arbitrary bytes, then decodes every record as the player does,
// and checks that every record lies inside the file and every decoded bitmap holds exactly the
// pixels its size says, within the limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "pictures/codecs/ImageLimits.h"
#include "pictures/codecs/Metafile.h"
#include "pictures/codecs/MetafileCommand.h"

namespace {

void CheckImage(const Codecs::RgbaImage& image) {
    if (image.pixels.empty()) {
        return;
    }
    if (!Codecs::FitsImageLimits(image.width, image.height) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = Codecs::ReadMetafile(Codecs::Bytes(data, size));
    if (!read.Ok()) {
        return 0;
    }
    const Codecs::Metafile& metafile = read.Value();
    for (const Codecs::MetafileRecord& record : metafile.records) {
        if (record.offset > size || record.size > size - record.offset) {
            std::abort();
        }
        const auto command = Codecs::Mf::DecodeRecord(metafile, record);
        if (!command) {
            continue;
        }
        if (const auto* bitmap = std::get_if<Codecs::Mf::Bitmap>(&*command)) {
            CheckImage(bitmap->image);
        } else if (const auto* brush = std::get_if<Codecs::Mf::CreateBrush>(&*command)) {
            CheckImage(brush->pattern);
        }
    }
    return 0;
}
