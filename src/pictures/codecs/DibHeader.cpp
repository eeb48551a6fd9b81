/*
 * Reads the leading fields of a DIB header into DibHeader. ReadFields takes the size from the
 * first four bytes and picks the form with FormOf. It copies at most the first 52 header bytes
 * into a zero-filled buffer, so the fields a short header leaves out read as zero, and hands that
 * buffer to the core or the info field reader. ReadDibHeader and ReadBitmapHeader share ReadFields
 * and differ only in which header sizes they accept afterwards.
 */
#include "pictures/codecs/DibHeader.h"

#include <algorithm>
#include <array>

namespace Codecs {
namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kOs2SmallestHeaderSize = 16;
constexpr std::uint32_t kOs2LargestHeaderSize = 64;
constexpr std::uint32_t kV2HeaderSize = 52;
constexpr std::uint32_t kV3HeaderSize = 56;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
// The fields read here all lie within the first bytes of the longer headers.
constexpr std::size_t kFieldBytes = 52;

// Size 12 gives Os2Core; 40, 52, 56 and 108 or more give Windows; every other size, such as 16 or
// 64, is taken as OS/2 2.x.
DibHeaderForm FormOf(std::uint32_t headerSize) {
    if (headerSize == kCoreHeaderSize) {
        return DibHeaderForm::Os2Core;
    }
    const bool windows = headerSize == kDibInfoHeaderSize || headerSize == kV2HeaderSize ||
                         headerSize == kV3HeaderSize || headerSize >= kV4HeaderSize;
    return windows ? DibHeaderForm::Windows : DibHeaderForm::Os2;
}

DibHeader ReadCoreFields(ByteReader& reader, DibHeader header) {
    header.width = reader.U16();
    header.height = reader.U16();
    header.planes = reader.U16();
    header.bitCount = reader.U16();
    return header;
}

// Short OS/2 2.x headers end after any field; the fields they leave out read as zero.
DibHeader ReadInfoFields(ByteReader& reader, DibHeader header) {
    header.width = reader.I32();
    header.height = reader.I32();
    header.planes = reader.U16();
    header.bitCount = reader.U16();
    header.compression = reader.U32();
    reader.Skip(12);  // image size and resolution
    header.colorsUsed = reader.U32();
    reader.Skip(4);  // important colours
    // A 40-byte header leaves the masks at zero, as do OS/2 headers of any size.
    if (header.form == DibHeaderForm::Windows && header.headerSize >= kV2HeaderSize) {
        header.redMask = reader.U32();
        header.greenMask = reader.U32();
        header.blueMask = reader.U32();
    }
    return header;
}

// Nothing when the header runs past the end of bytes.
std::optional<DibHeader> ReadFields(Bytes bytes) {
    ByteReader sizeReader(bytes);
    DibHeader header;
    header.headerSize = sizeReader.U32();
    // A size larger than the bytes fails here, so the copy below never reads past them.
    if (sizeReader.Failed() || header.headerSize > bytes.size()) {
        return std::nullopt;
    }
    header.form = FormOf(header.headerSize);
    // 52 bytes cover the size, the info fields and the three masks exactly, so reading from this
    // buffer never runs out.
    std::array<std::uint8_t, kFieldBytes> fields{};
    std::copy_n(bytes.begin(), std::min<std::size_t>(header.headerSize, fields.size()),
                fields.begin());
    ByteReader reader(fields);
    // The size field was already read from the bytes themselves.
    reader.Skip(4);
    return header.form == DibHeaderForm::Os2Core ? ReadCoreFields(reader, header)
                                                 : ReadInfoFields(reader, header);
}

}  // namespace

std::optional<DibHeader> ReadDibHeader(Bytes bytes) {
    const std::optional<DibHeader> header = ReadFields(bytes);
    // Core headers and OS/2 headers under 40 bytes are refused here; a 64-byte OS/2 header passes,
    // with form Os2.
    if (!header || header->headerSize < kDibInfoHeaderSize) {
        return std::nullopt;
    }
    return header;
}

bool IsBitmapHeaderSize(std::uint32_t headerSize) {
    // Accepts 12, 16 through 64 (which takes in 40, 52 and 56), and exactly 108 or 124, so a size
    // of 100 or 116 is refused.
    return headerSize == kCoreHeaderSize ||
           (headerSize >= kOs2SmallestHeaderSize && headerSize <= kOs2LargestHeaderSize) ||
           headerSize == kV4HeaderSize || headerSize == kV5HeaderSize;
}

std::optional<DibHeader> ReadBitmapHeader(Bytes bytes) {
    const std::optional<DibHeader> header = ReadFields(bytes);
    if (!header || !IsBitmapHeaderSize(header->headerSize)) {
        return std::nullopt;
    }
    return header;
}

}  // namespace Codecs
