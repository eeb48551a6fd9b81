/*
 * Identifies a file's format from its leading bytes, whatever its name, by testing a fixed
 * sequence of prefixes in order and returning the first that matches. A ZIP archive is further
 * told apart by scanning all of its bytes for text that marks an OpenDocument text or an Office
 * Open XML document. Any file that matches no prefix is Unknown, and DescribeFileSignature turns
 * each result into a short phrase, empty for Unknown.
 */
#include "pictures/codecs/FileSignature.h"

#include <algorithm>

#include "pictures/codecs/PngHeader.h"

namespace Codecs {
namespace {

// False for input shorter than the prefix, so an empty or truncated file matches nothing. Each
// char is compared as an unsigned byte, so prefixes with bytes above 0x7F match too.
bool StartsWith(Bytes bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool Holds(Bytes bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                       [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }) !=
           bytes.end();
}

// An Office Open XML document names its parts "word/..." in the archive's directory; an
// OpenDocument text stores its media type uncompressed as the archive's first member.
TFileSignature ZipKind(Bytes bytes) {
    // A file holding both texts counts as Odt, because this test comes first.
    if (Holds(bytes, "mimetypeapplication/vnd.oasis.opendocument.text")) {
        return TFileSignature::Odt;
    }
    if (Holds(bytes, "word/")) {
        return TFileSignature::Docx;
    }
    return TFileSignature::Zip;
}

}  // namespace

TFileSignature SniffFileSignature(Bytes bytes) {
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\xFF\xD8\xFF"sv)) {
        return TFileSignature::Jpeg;
    }
    if (StartsWith(bytes, "BM"sv)) {
        return TFileSignature::Bitmap;
    }
    if (StartsWithPngSignature(bytes)) {
        return TFileSignature::Png;
    }
    if (StartsWith(bytes, "GIF87a"sv) || StartsWith(bytes, "GIF89a"sv)) {
        return TFileSignature::Gif;
    }
    // The start of the subspan is clamped to the size, so a file shorter than 8 bytes yields an
    // empty span rather than an out-of-range subspan. "WEBP" must sit at offset 8: for example, a
    // 12-byte "RIFF....WEBP" matches.
    if (StartsWith(bytes, "RIFF"sv) &&
        StartsWith(bytes.subspan(std::min<std::size_t>(8, bytes.size())), "WEBP"sv)) {
        return TFileSignature::WebP;
    }
    if (StartsWith(bytes, "{\\rtf"sv)) {
        return TFileSignature::Rtf;
    }
    if (StartsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv)) {
        return TFileSignature::WordBinary;
    }
    if (StartsWith(bytes, "PK\x03\x04"sv)) {
        return ZipKind(bytes);
    }
    if (StartsWith(bytes, "%PDF-"sv)) {
        return TFileSignature::Pdf;
    }
    return TFileSignature::Unknown;
}

std::string_view DescribeFileSignature(TFileSignature signature) {
    switch (signature) {
        case TFileSignature::Unknown:
            return {};
        case TFileSignature::Jpeg:
            return "a JPEG file";
        case TFileSignature::Bitmap:
            return "a bitmap (BMP) file";
        case TFileSignature::Png:
            return "a PNG file";
        case TFileSignature::Gif:
            return "a GIF file";
        case TFileSignature::WebP:
            return "a WebP file";
        case TFileSignature::Rtf:
            return "an RTF document";
        case TFileSignature::WordBinary:
            return "a Word 97-2003 document";
        case TFileSignature::Docx:
            return "a Word document (DOCX)";
        case TFileSignature::Odt:
            return "an OpenDocument text (ODT)";
        case TFileSignature::Zip:
            return "a ZIP archive";
        case TFileSignature::Pdf:
            return "a PDF document";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return {};
}

}  // namespace Codecs
