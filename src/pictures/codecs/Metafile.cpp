#include "pictures/codecs/Metafile.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Codecs {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint64_t kPlaceableHeaderSize = 22;
constexpr std::uint16_t kWindowsHeaderWords = 9;
constexpr std::uint64_t kWindowsHeaderSize = kWindowsHeaderWords * 2;
constexpr std::uint64_t kWindowsRecordHeaderSize = 6;
constexpr std::uint32_t kWindowsEndOfFile = 0x0000;

constexpr std::uint32_t kEnhancedHeaderType = 1;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520;  // " EMF"
// Up to and including the reference device's size in millimetres.
constexpr std::uint64_t kEnhancedHeaderSize = 88;
constexpr std::uint64_t kEnhancedRecordHeaderSize = 8;
constexpr std::uint32_t kEnhancedEndOfFile = 14;

constexpr double kScreenPixelsPerInch = 96;
constexpr double kMmPerInch = 25.4;
constexpr double kHundredthsMmPerInch = 2540;

Failure NotValid() {
    return Failure{kInvalidMetafileMessage};
}

MetafileRect ReadRect16(ByteReader& reader) {
    MetafileRect rect;
    rect.left = static_cast<std::int16_t>(reader.U16());
    rect.top = static_cast<std::int16_t>(reader.U16());
    rect.right = static_cast<std::int16_t>(reader.U16());
    rect.bottom = static_cast<std::int16_t>(reader.U16());
    return rect;
}

MetafileRect ReadRect32(ByteReader& reader) {
    MetafileRect rect;
    rect.left = reader.I32();
    rect.top = reader.I32();
    rect.right = reader.I32();
    rect.bottom = reader.I32();
    return rect;
}

// Rounded to the nearest pixel, halves away from zero, as Windows' MulDiv does.
int ToPixels(double units, double unitsPerInch) {
    return static_cast<int>(std::lround(units * kScreenPixelsPerInch / unitsPerInch));
}

// Walks records of the given header size from offset on. sizeOf gives a record's size in bytes
// from its header; the list ends at a size too small for the header, at a record running past
// the file, after the end-of-file record and at the record cap.
template <typename SizeOf, typename TypeOf>
std::vector<MetafileRecord> ListRecords(Bytes bytes, std::uint64_t offset, std::uint64_t headerSize,
                                        std::uint32_t endOfFile, SizeOf sizeOf, TypeOf typeOf) {
    std::vector<MetafileRecord> records;
    while (records.size() < kMaxMetafileRecords) {
        const std::optional<Bytes> header = Slice(bytes, offset, headerSize);
        if (!header) {
            break;
        }
        const std::uint64_t size = sizeOf(*header);
        if (size < headerSize || !Slice(bytes, offset, size)) {
            break;
        }
        const std::uint32_t type = typeOf(*header);
        records.push_back({type, static_cast<std::size_t>(offset), static_cast<std::size_t>(size)});
        offset += size;
        if (type == endOfFile) {
            break;
        }
    }
    return records;
}

// The Windows metafile header at offset and the records after it; the frame is still to be set.
std::optional<Metafile> ReadWindowsRecords(Bytes bytes, std::uint64_t offset) {
    const std::optional<Bytes> header = Slice(bytes, offset, kWindowsHeaderSize);
    if (!header) {
        return std::nullopt;
    }
    ByteReader reader(*header);
    const std::uint16_t type = reader.U16();
    const std::uint16_t headerWords = reader.U16();
    // Version, file size, object count, largest record, unused: the records themselves tell.
    if ((type != 1 && type != 2) || headerWords != kWindowsHeaderWords) {
        return std::nullopt;
    }
    Metafile metafile;
    metafile.kind = MetafileKind::Placeable;
    metafile.records = ListRecords(
        bytes, offset + kWindowsHeaderSize, kWindowsRecordHeaderSize, kWindowsEndOfFile,
        [](Bytes record) {
            ByteReader fields(record);
            return std::uint64_t{fields.U32()} * 2;
        },
        [](Bytes record) {
            ByteReader fields(record);
            fields.Skip(4);
            return std::uint32_t{fields.U16()};
        });
    return metafile;
}

std::optional<Metafile> ReadPlaceable(Bytes bytes) {
    ByteReader reader(bytes);
    if (reader.U32() != kPlaceableKey) {
        return std::nullopt;
    }
    reader.Skip(2);  // the handle field, zero in files
    // The bounding box in logical units.
    const MetafileRect box = ReadRect16(reader);
    const std::uint16_t unitsPerInch = reader.U16();
    reader.Skip(4 + 2);  // reserved, checksum
    if (reader.Failed() || unitsPerInch == 0) {
        return std::nullopt;
    }
    std::optional<Metafile> metafile = ReadWindowsRecords(bytes, kPlaceableHeaderSize);
    if (metafile) {
        FrameWindowsMetafile(*metafile, box, unitsPerInch);
    }
    return metafile;
}

// Device units per millimetre of the reference device the file was recorded on. Files written
// by other programs sometimes leave its size at zero; a screen at 96 pixels per inch stands in.
double UnitsPerMm(std::int32_t deviceUnits, std::int32_t millimetres) {
    if (deviceUnits <= 0 || millimetres <= 0) {
        return kScreenPixelsPerInch / kMmPerInch;
    }
    return static_cast<double>(deviceUnits) / millimetres;
}

std::optional<Metafile> ReadEnhanced(Bytes bytes) {
    ByteReader reader(bytes);
    const std::uint32_t type = reader.U32();
    const std::uint32_t headerSize = reader.U32();
    Metafile metafile;
    metafile.kind = MetafileKind::Enhanced;
    reader.Skip(16);  // the bounds of what is drawn; the picture is its frame
    const MetafileRect frame = ReadRect32(reader);
    const std::uint32_t signature = reader.U32();
    // Version, file size, record count, object count, reserved, description, palette: the
    // records themselves tell.
    reader.Skip(4 + 4 + 4 + 2 + 2 + 4 + 4 + 4);
    const std::int32_t deviceWidth = reader.I32();
    const std::int32_t deviceHeight = reader.I32();
    const std::int32_t deviceWidthMm = reader.I32();
    const std::int32_t deviceHeightMm = reader.I32();
    if (reader.Failed() || type != kEnhancedHeaderType || signature != kEnhancedSignature ||
        headerSize < kEnhancedHeaderSize || headerSize > bytes.size()) {
        return std::nullopt;
    }
    // The frame includes its right and bottom edges.
    metafile.width = std::max(
        0, ToPixels(static_cast<double>(frame.right) - frame.left + 1, kHundredthsMmPerInch));
    metafile.height = std::max(
        0, ToPixels(static_cast<double>(frame.bottom) - frame.top + 1, kHundredthsMmPerInch));
    metafile.deviceUnitsPerMmX = UnitsPerMm(deviceWidth, deviceWidthMm);
    metafile.deviceUnitsPerMmY = UnitsPerMm(deviceHeight, deviceHeightMm);
    metafile.frameLeft = frame.left / 100.0 * metafile.deviceUnitsPerMmX;
    metafile.frameTop = frame.top / 100.0 * metafile.deviceUnitsPerMmY;
    metafile.frameRight =
        (static_cast<double>(frame.right) + 1) / 100.0 * metafile.deviceUnitsPerMmX;
    metafile.frameBottom =
        (static_cast<double>(frame.bottom) + 1) / 100.0 * metafile.deviceUnitsPerMmY;
    metafile.records = ListRecords(
        bytes, headerSize, kEnhancedRecordHeaderSize, kEnhancedEndOfFile,
        [](Bytes header) {
            ByteReader fields(header);
            fields.Skip(4);
            return std::uint64_t{fields.U32()};
        },
        [](Bytes header) {
            ByteReader fields(header);
            return fields.U32();
        });
    return metafile;
}

}  // namespace

Result<Metafile> ReadMetafile(Bytes bytes) {
    std::optional<Metafile> metafile = ReadPlaceable(bytes);
    if (!metafile) {
        metafile = ReadEnhanced(bytes);
    }
    if (!metafile) {
        return NotValid();
    }
    metafile->data.assign(bytes.begin(), bytes.end());
    return std::move(*metafile);
}

Result<Metafile> ReadHeaderlessWindowsMetafile(Bytes bytes) {
    std::optional<Metafile> metafile = ReadWindowsRecords(bytes, 0);
    if (!metafile) {
        return NotValid();
    }
    metafile->data.assign(bytes.begin(), bytes.end());
    return std::move(*metafile);
}

void FrameWindowsMetafile(Metafile& metafile, const MetafileRect& box, double unitsPerInch) {
    const double perInch = std::max(unitsPerInch, 1.0);
    metafile.width = ToPixels(std::abs(static_cast<double>(box.right) - box.left), perInch);
    metafile.height = ToPixels(std::abs(static_cast<double>(box.bottom) - box.top), perInch);
    metafile.frameLeft = box.left;
    metafile.frameTop = box.top;
    metafile.frameRight = box.right;
    metafile.frameBottom = box.bottom;
    metafile.deviceUnitsPerMmX = perInch / kMmPerInch;
    metafile.deviceUnitsPerMmY = metafile.deviceUnitsPerMmX;
}

Bytes RecordBytes(const Metafile& metafile, const MetafileRecord& record) {
    return Slice(metafile.data, record.offset, record.size).value_or(Bytes{});
}

}  // namespace Codecs
