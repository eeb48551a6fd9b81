/*
 * Checks that SniffFileSignature names each format from a file's first bytes. Near-misses must
 * come out as Unknown or as plain Zip: another RIFF form type, signatures cut short, ZIP archives
 * whose contents name no word-processing format, and no bytes at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DataFile.h"
#include "pictures/codecs/FileSignature.h"

namespace {

using Codecs::TFileSignature;

// Copies every char of the view, embedded zero bytes included; the rows pass sv literals so that
// the zeros inside them count toward the length.
std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Each format's first bytes as the format itself defines them, and the files of other formats
// that only look alike at first.
TEST(FileSignature, NamesEachFormatByItsFirstBytes) {
    using namespace std::string_view_literals;
    // Rows for ZIP archives differ only in the text after the local header, so the expected kind
    // follows from what the archive names: Docx, Odt, or Zip for a spreadsheet mimetype and an
    // archive of plain files.
    struct Row {
        const char* what;
        std::vector<std::uint8_t> bytes;
        TFileSignature expected;
    };
    const std::vector<Row> rows = {
        {"a JPEG", Testing::ReadDataFile("jpeg", "hopper.jpg"), TFileSignature::Jpeg},
        {"a bitmap", BytesOf("BM\x36\x00\x00\x00"sv), TFileSignature::Bitmap},
        {"a PNG", BytesOf("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"sv), TFileSignature::Png},
        {"a GIF of 1987", BytesOf("GIF87a\x01\x00"sv), TFileSignature::Gif},
        {"a GIF of 1989", BytesOf("GIF89a\x01\x00"sv), TFileSignature::Gif},
        {"a WebP", BytesOf("RIFF\x24\x00\x00\x00WEBPVP8 "sv), TFileSignature::WebP},
        {"an animated cursor",
         BytesOf("RIFF\x24\x00\x00\x00"
                 "ACONanih"sv),
         TFileSignature::Unknown},
        {"RTF", BytesOf("{\\rtf1\\ansi hello}"sv), TFileSignature::Rtf},
        {"a Word 97-2003 document", BytesOf("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0"sv),
         TFileSignature::WordBinary},
        {"a DOCX", BytesOf("PK\x03\x04\x14\0\0\0[Content_Types].xml..word/document.xml"sv),
         TFileSignature::Docx},
        {"an ODT",
         BytesOf("PK\x03\x04\x14\0\0\0mimetypeapplication/vnd.oasis.opendocument.textPK"sv),
         TFileSignature::Odt},
        {"an ODF spreadsheet",
         BytesOf("PK\x03\x04\x14\0\0\0mimetypeapplication/vnd.oasis.opendocument.spreadsheet"sv),
         TFileSignature::Zip},
        {"a ZIP", BytesOf("PK\x03\x04\x14\0\0\0readme.txt"sv), TFileSignature::Zip},
        {"a PDF", BytesOf("%PDF-1.4\n"sv), TFileSignature::Pdf},
        {"plain text", BytesOf("Plain text\r\n"sv), TFileSignature::Unknown},
        {"a JPEG's first two bytes", BytesOf("\xFF\xD8"sv), TFileSignature::Unknown},
        {"a PNG signature cut short", BytesOf("\x89PNG\r\n"sv), TFileSignature::Unknown},
        {"RIFF cut short", BytesOf("RIFF\x24\x00"sv), TFileSignature::Unknown},
        {"nothing", {}, TFileSignature::Unknown},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rest.
    for (const Row& row : rows) {
        EXPECT_EQ(Codecs::SniffFileSignature(row.bytes), row.expected) << row.what;
    }
}

}  // namespace
