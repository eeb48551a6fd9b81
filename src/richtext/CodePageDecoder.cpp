#include "richtext/CodePageDecoder.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "content/CodePage1251.h"

namespace RichText {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Where the text of every code page that is not a Windows code page of a known script goes: its
// ASCII half reads as ASCII and its upper half as U+FFFD. A file may name any number of code
// pages, and one shared entry keeps the decoder from opening a converter, or holding a table, for
// each.
constexpr int kUnknownCodePage = -1;
constexpr char16_t kSymbolBase = 0xF000;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Code pages whose characters may take more than one byte. Every other code page is read one
// byte at a time through a table.
bool IsMultiByte(int codePage) {
    switch (codePage) {
        case 932:
        case 936:
        case 949:
        case 950:
        case 1361:
        case 51932:
        case 51949:
        case 54936:
        case 65001:
            return true;
        default:
            return false;
    }
}

bool IsKnown(int codePage) {
    switch (codePage) {
        case 437:
        case 737:
        case 775:
        case 850:
        case 852:
        case 855:
        case 857:
        case 858:
        case 860:
        case 861:
        case 862:
        case 863:
        case 864:
        case 865:
        case 866:
        case 869:
        case 874:
        case 10000:
        case 10007:
        case 10029:
        case 20866:
        case 21866:
            return true;
        default:
            break;
    }
    return IsMultiByte(codePage) || (codePage >= 1250 && codePage <= 1258) ||
           (codePage >= 28591 && codePage <= 28606);
}

std::string IconvName(int codePage) {
    switch (codePage) {
        case 1361:
            return "JOHAB";
        case 10000:
            return "MACINTOSH";
        case 10029:
            return "MAC-CENTRALEUROPE";
        case 20866:
            return "KOI8-R";
        case 21866:
            return "KOI8-U";
        case 51932:
            return "EUC-JP";
        case 51949:
            return "EUC-KR";
        case 54936:
            return "GB18030";
        case 65001:
            return "UTF-8";
        default:
            break;
    }
    if (codePage >= 28591 && codePage <= 28606) {
        return "ISO-8859-" + std::to_string(codePage - 28590);
    }
    return "CP" + std::to_string(codePage);
}

// iconv writes UTF-16 in the byte order named, whatever the host's.
void AppendUtf16Le(const char* bytes, std::size_t count, std::u16string& text) {
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(high << 8 | low));
    }
}

}  // namespace

int CodePageOfCharSet(int charSet, int documentCodePage) {
    switch (charSet) {
        case 0:
            return 1252;
        case 2:
            return kSymbolCodePage;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
        case 181:
            return 1255;
        case 178:
        case 179:
        case 180:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:
            return documentCodePage;
    }
}

class CodePageDecoder::Converter {
  public:
    explicit Converter(int codePage)
        : handle_(iconv_open("UTF-16LE", IconvName(codePage).c_str())) {}
    ~Converter() {
        if (Valid()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return handle_ != kNoConverter; }

    // Decodes the bytes as one stretch of text. A byte that starts no character of the code
    // page, or a lead byte whose trail is missing, becomes one U+FFFD, and decoding goes on
    // with the byte after it, so that a damaged pair costs one character and never the rest.
    void Decode(std::span<const std::uint8_t> bytes, std::u16string& text) {
        if (!Valid()) {
            for (const std::uint8_t byte : bytes) {
                text.push_back(byte < 0x80 ? byte : kReplacement);
            }
            return;
        }
        // iconv's interface takes writable input; it never writes to it.
        std::vector<char> input(bytes.begin(), bytes.end());
        char* in = input.data();
        std::size_t inLeft = input.size();
        char buffer[4096];
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t before = inLeft;
            const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            const auto written = static_cast<std::size_t>(out - buffer);
            AppendUtf16Le(buffer, written, text);
            if (result != static_cast<std::size_t>(-1)) {
                continue;
            }
            if (errno == E2BIG && (inLeft < before || written > 0)) {
                continue;
            }
            text.push_back(kReplacement);
            ++in;
            --inLeft;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        Flush(text);
    }

    // The character a single byte stands for, or nothing when the code page has none.
    std::optional<char16_t> DecodeByte(std::uint8_t byte) {
        char input = static_cast<char>(byte);
        char* in = &input;
        std::size_t inLeft = 1;
        char buffer[16];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
        // Converters that combine a letter with a following accent hold the letter back until
        // they are told that no more input comes.
        const bool flushed =
            iconv(handle_, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
        const auto written = static_cast<std::size_t>(out - buffer);
        if (result == static_cast<std::size_t>(-1) || !flushed || written != 2) {
            return std::nullopt;
        }
        std::u16string character;
        AppendUtf16Le(buffer, written, character);
        return character.front();
    }

  private:
    void Flush(std::u16string& text) {
        char buffer[64];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &out, &outLeft);
        AppendUtf16Le(buffer, static_cast<std::size_t>(out - buffer), text);
    }

    iconv_t handle_;
};

bool CodePageDecoder::CanDecode(int codePage) {
    return codePage == kSymbolCodePage || codePage == kDiscCodePage ||
           (IsKnown(codePage) && CodePageDecoder::Converter(codePage).Valid());
}

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

void CodePageDecoder::Decode(int codePage, std::span<const std::uint8_t> bytes,
                             std::u16string& text) {
    if (codePage == kSymbolCodePage) {
        for (const std::uint8_t byte : bytes) {
            text.push_back(static_cast<char16_t>(kSymbolBase + byte));
        }
        return;
    }
    // Every code page this decoder knows writes ASCII as ASCII, and most text, font names above
    // all, is nothing else: such text needs no table or converter, nor the time to set one up.
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte < 0x80; })) {
        text.append(bytes.begin(), bytes.end());
        return;
    }
    if (!IsKnown(codePage)) {
        codePage = kUnknownCodePage;
    }
    if (IsMultiByte(codePage)) {
        MultiByteConverter(codePage).Decode(bytes, text);
        return;
    }
    const ByteTable& table = SingleByteTable(codePage);
    for (const std::uint8_t byte : bytes) {
        text.push_back(table[byte]);
    }
}

const CodePageDecoder::ByteTable& CodePageDecoder::SingleByteTable(int codePage) {
    std::unique_ptr<ByteTable>& table = tables_[codePage];
    if (table) {
        return *table;
    }
    table = std::make_unique<ByteTable>();
    if (codePage == 1251) {
        for (int byte = 0; byte < 256; ++byte) {
            (*table)[byte] = CodePage1251::ToUnicode(static_cast<unsigned char>(byte));
        }
        return *table;
    }
    if (codePage != kUnknownCodePage) {
        Converter converter(codePage);
        if (converter.Valid()) {
            for (int byte = 0; byte < 256; ++byte) {
                const std::optional<char16_t> character =
                    converter.DecodeByte(static_cast<std::uint8_t>(byte));
                const bool c1 = byte >= 0x80 && byte <= 0x9F;
                (*table)[byte] = character ? *character
                                 : c1      ? static_cast<char16_t>(byte)
                                           : kReplacement;
            }
            return *table;
        }
    }
    for (int byte = 0; byte < 256; ++byte) {
        (*table)[byte] = byte < 0x80 ? static_cast<char16_t>(byte) : kReplacement;
    }
    return *table;
}

CodePageDecoder::Converter& CodePageDecoder::MultiByteConverter(int codePage) {
    std::unique_ptr<Converter>& converter = converters_[codePage];
    if (!converter) {
        converter = std::make_unique<Converter>(codePage);
    }
    return *converter;
}

}  // namespace RichText
