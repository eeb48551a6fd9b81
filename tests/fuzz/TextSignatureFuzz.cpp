// Runs the readers that tell what a disc file holds by its bytes, whatever its name, over
// arbitrary bytes: the format by the first bytes and the text encoding, checking that what they
// name lies inside the bytes given.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/TextEncoding.h"
#include "pictures/codecs/FileSignature.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Codecs::TFileSignature signature = Codecs::SniffFileSignature({data, size});
    if ((signature == Codecs::TFileSignature::Unknown) !=
        Codecs::DescribeFileSignature(signature).empty()) {
        std::abort();
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TextEncoding::Detected detected = TextEncoding::Detect(text);
    if (detected.encoding == TextEncoding::TEncoding::Utf8 &&
        (detected.offset >= size ||
         TextEncoding::Utf8SequenceLength(text.substr(detected.offset)) < 2)) {
        std::abort();
    }
    return 0;
}
