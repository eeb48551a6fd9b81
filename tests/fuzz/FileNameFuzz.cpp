// Reads arbitrary bytes as a file name stored on a disc, the way the path resolver reads folder
// entries when it looks for the UTF-8 spelling of a Windows-1251 name. Every character taken must
// be exactly the UTF-8 form of the byte it gives, and a refusal must leave the name as it was, so
// that no name is ever matched by a spelling it does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "content/CodePage1251.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string EncodeUtf8(char32_t character) {
    std::string bytes;
    if (character < 0x80) {
        bytes += static_cast<char>(character);
    } else if (character < 0x800) {
        bytes += static_cast<char>(0xC0 | (character >> 6));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (character >> 12));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view name(reinterpret_cast<const char*>(data), size);
    while (!name.empty()) {
        const std::string_view before = name;
        const std::optional<unsigned char> byte = CodePage1251::TakeUtf8Character(name);
        if (!byte) {
            Check(name == before);
            break;
        }
        const std::size_t taken = before.size() - name.size();
        Check(before.substr(0, taken) == EncodeUtf8(CodePage1251::ToUnicode(*byte)));
    }
    return 0;
}
