#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/MetafileCommand.h"
#include "pictures/codecs/MetafileDib.h"

namespace Codecs::Mf {

// Reads the parameters of one metafile record with the same failure rule as ByteReader: a
// field past the record yields zero and marks the whole record unusable.
class RecordFields {
  public:
    explicit RecordFields(Bytes bytes) : reader_(bytes) {}

    std::uint16_t U16() { return reader_.U16(); }
    std::int16_t I16() { return static_cast<std::int16_t>(reader_.U16()); }
    std::uint32_t U32() { return reader_.U32(); }
    std::int32_t I32() { return reader_.I32(); }
    std::uint8_t U8() { return reader_.U8(); }
    Bytes Take(std::uint64_t count) { return reader_.Take(count); }
    void Skip(std::uint64_t count) { reader_.Skip(count); }
    std::size_t Position() const { return reader_.Position(); }
    bool Failed() const { return reader_.Failed(); }

    // Windows metafiles store most points y first.
    Point PointYX16() {
        const std::int16_t y = I16();
        return {I16(), y};
    }
    Point PointXY16() {
        const std::int16_t x = I16();
        return {x, I16()};
    }
    Point PointXY32() {
        const std::int32_t x = I32();
        return {x, I32()};
    }
    // A braced list reads its fields in order.
    Box Box32() { return {I32(), I32(), I32(), I32()}; }
    Rect Rect32() { return {I32(), I32(), I32(), I32()}; }

  private:
    ByteReader reader_;
};

// A record's parameters: what follows its header of headerSize bytes.
inline Bytes Parameters(Bytes record, std::size_t headerSize) {
    return record.subspan(std::min(record.size(), headerSize));
}

// The command read from a record, or nothing when a field lay past it.
template <typename T>
std::optional<Command> Checked(const RecordFields& fields, T command) {
    if (fields.Failed()) {
        return std::nullopt;
    }
    return Command(std::move(command));
}

// The meanings of the raw numbers both forms store alike.
// A pen's style word: the line style in the low four bits, the end cap and the join above it, and
// in bit 16 whether the pen is geometric.
void SetPenStyle(CreatePen& pen, std::uint32_t style);
// A brush's style and hatch numbers; a style the player cannot draw is read as Solid.
BrushStyle BrushStyleOf(std::uint32_t style);
HatchStyle HatchStyleOf(std::uint32_t hatch);
SetTextAlign TextAlignOf(std::uint32_t align);

// A box from a corner and a size that a bitmap record stores as two points.
inline Box BoxAt(Point origin, Point size) {
    return {origin.x, origin.y, size.x, size.y};
}
// The source box of a bitmap as counted from the image's top row. Device-independent copies
// count bottom-up bitmaps from their last row.
Box SourceFromTop(const MetafileDib& dib, Box source, bool countsFromBottom);

// A command whose one field the given member of RecordFields reads; the
// record kinds of both metafile forms differ only in that field's layout.
template <typename T, auto Read>
std::optional<Command> DecodeOneField(Bytes params) {
    RecordFields fields(params);
    return Checked(fields, T{(fields.*Read)()});
}

}  // namespace Codecs::Mf
