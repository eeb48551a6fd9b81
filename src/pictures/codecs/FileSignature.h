#pragma once

#include <string_view>

#include "pictures/codecs/ByteReader.h"

namespace Codecs {

// What a file holds as its first bytes say, whatever its name: the shell picks a picture's decoder
// by the extension alone and reads any article that is not RTF as plain text, so a file renamed
// from another format fails or shows as noise, and the editors' tools name what it really is.
enum class TFileSignature {
    Unknown,
    Jpeg,
    Bitmap,
    Png,
    Gif,
    WebP,
    Rtf,
    // An OLE2 compound file: a Word 97-2003 document, or another Office file of that age.
    WordBinary,
    Docx,
    Odt,
    // Any other ZIP archive.
    Zip,
    Pdf,
};

TFileSignature SniffFileSignature(Bytes bytes);

// "a PNG file", "a Word 97-2003 document" and so on; empty for Unknown.
std::string_view DescribeFileSignature(TFileSignature signature);

}  // namespace Codecs
