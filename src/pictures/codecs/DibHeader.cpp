#include "pictures/codecs/DibHeader.h"

namespace Codecs {

std::optional<DibHeader> ReadDibHeader(Bytes bytes) {
    ByteReader reader(bytes);
    DibHeader header;
    header.headerSize = reader.U32();
    header.width = reader.I32();
    header.height = reader.I32();
    header.planes = reader.U16();
    header.bitCount = reader.U16();
    header.compression = reader.U32();
    reader.Skip(12);  // image size and resolution, which nothing here needs
    header.colorsUsed = reader.U32();
    if (reader.Failed() || header.headerSize < kDibInfoHeaderSize ||
        header.headerSize > bytes.size()) {
        return std::nullopt;
    }
    return header;
}

}  // namespace Codecs
