/*
 * Decodes one enhanced-metafile record, given its type and bytes, into a Command. DecodeEmfRecord
 * dispatches on the type. Most decoders read the parameters that follow the 8-byte record header
 * with RecordFields and pass the reader and the built value to Checked. Decoders that locate
 * strings or bitmaps by offsets take the whole record instead, since those offsets count from its
 * start. A type not listed, or a record its decoder cannot read, gives nothing; no state is kept
 * between calls.
 */
#include "pictures/codecs/EmfRecords.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "pictures/codecs/MetafileDib.h"
#include "pictures/codecs/RecordFields.h"

namespace Codecs::Mf {
namespace {

constexpr std::size_t kRecordHeaderSize = 8;
// The bounding rectangle, four 32-bit values, that drawing records begin with and nothing here
// uses.
constexpr std::size_t kBoundsSize = 16;
constexpr std::size_t kFaceNameChars = 32;
// The usage value under which a bitmap's colour table holds palette indexes instead of colours;
// RecordDib passes the comparison on to ReadMetafileDib.
constexpr std::uint32_t kDibPaletteColors = 1;

// Record type numbers as they appear in each record's header; the gaps are types not handled here,
// which fall to the default case and give nothing.
enum Type : std::uint32_t {
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEndOfFile = 14,
    kSetPixelV = 15,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kMoveToEx = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kCreatePalette = 49,
    kLineTo = 54,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kSelectClipPath = 67,
    kAbortPath = 68,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94,
    kExtCreatePen = 95,
};

// Point counts come from the file; the reading stops at the record's end whatever they claim,
// so nothing larger than the record is ever built.
std::vector<Point> Points(RecordFields& fields, std::uint64_t count, bool small) {
    std::vector<Point> points;
    for (std::uint64_t i = 0; i < count && !fields.Failed(); ++i) {
        // small selects two-byte coordinates for the record types whose names end in 16, four-byte
        // ones otherwise.
        points.push_back(small ? fields.PointXY16() : fields.PointXY32());
    }
    return points;
}

std::optional<Command> DecodePoly(Bytes params, PolyKind kind, bool small) {
    RecordFields fields(params);
    // Layout: bounds, point count, then the points.
    fields.Skip(kBoundsSize);
    const std::uint32_t count = fields.U32();
    Poly poly{kind, Points(fields, count, small)};
    return Checked(fields, std::move(poly));
}

std::optional<Command> DecodePolyPoly(Bytes params, bool closed, bool small) {
    RecordFields fields(params);
    fields.Skip(kBoundsSize);
    const std::uint32_t polygonCount = fields.U32();
    fields.Skip(4);  // the total of the counts, which the counts themselves give
    std::vector<std::uint32_t> counts;
    // All the counts come before any points in the record, so they are read first; a count list
    // cut short by the record's end stops at the failure.
    for (std::uint32_t i = 0; i < polygonCount && !fields.Failed(); ++i) {
        counts.push_back(fields.U32());
    }
    PolyPoly polyPoly;
    polyPoly.closed = closed;
    for (const std::uint32_t count : counts) {
        // Points are read polygon by polygon in count order: with counts 3 and 4, the first
        // polygon takes the first three points and the second takes the next four.
        if (fields.Failed()) {
            break;
        }
        polyPoly.polygons.push_back(Points(fields, count, small));
    }
    return Checked(fields, std::move(polyPoly));
}

std::optional<Command> DecodeShape(Bytes params, ShapeKind kind) {
    RecordFields fields(params);
    Shape shape;
    shape.kind = kind;
    shape.box = fields.Rect32();
    // RoundRect adds the corner ellipse's size; Arc, Pie and Chord add the start and end points of
    // the curve; Rectangle and Ellipse have only the box.
    if (kind == ShapeKind::RoundRect) {
        shape.corner = fields.PointXY32();
    } else if (kind == ShapeKind::Arc || kind == ShapeKind::Pie || kind == ShapeKind::Chord) {
        shape.start = fields.PointXY32();
        shape.end = fields.PointXY32();
    }
    return Checked(fields, shape);
}

std::u16string Utf16(Bytes bytes) {
    std::u16string text;
    // Each pair is one little-endian UTF-16 code unit, so 0x41 0x00 gives u'A'; an odd trailing
    // byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    return text;
}

std::optional<Command> DecodeText(Bytes record, bool unicode) {
    // The whole record is kept, as the string's offset below counts from the record's start, not
    // from the parameters.
    RecordFields fields(Parameters(record, kRecordHeaderSize));
    fields.Skip(kBoundsSize + 4 + 4 + 4);  // bounds, graphics mode, scales
    Text text;
    text.unicode = unicode;
    text.reference = fields.PointXY32();
    const std::uint32_t count = fields.U32();
    const std::uint32_t offset = fields.U32();
    text.options = fields.U32();
    text.rect = fields.Rect32();
    if (fields.Failed()) {
        return std::nullopt;
    }
    // Wide strings take two bytes per character. The length is formed in 64 bits so a huge count
    // cannot wrap, and a string that does not lie within the record gives no command.
    const std::optional<Bytes> string =
        Slice(record, offset, std::uint64_t{count} * (unicode ? 2 : 1));
    if (!string) {
        return std::nullopt;
    }
    if (unicode) {
        text.wide = Utf16(*string);
    } else {
        text.bytes.assign(string->begin(), string->end());
    }
    return text;
}

std::optional<Command> DecodeFont(Bytes params) {
    RecordFields fields(params);
    CreateFont font;
    font.slot = fields.U32();
    font.height = fields.I32();
    fields.Skip(4);  // the average character width, which the face's own proportions give
    font.escapement = fields.I32();
    fields.Skip(4);  // orientation
    font.weight = fields.I32();
    font.italic = fields.U8() != 0;
    font.underline = fields.U8() != 0;
    font.strikeOut = fields.U8() != 0;
    font.charset = fields.U8();
    fields.Skip(4);  // precision, quality, pitch and family
    // The face name field is 32 UTF-16 units, 64 bytes.
    font.face = Utf16(fields.Take(kFaceNameChars * 2));
    // The name ends at the first NUL; a name filling all 32 units keeps them all.
    font.face.erase(std::find(font.face.begin(), font.face.end(), u'\0'), font.face.end());
    return Checked(fields, std::move(font));
}

std::optional<Command> DecodePen(Bytes params) {
    RecordFields fields(params);
    CreatePen pen;
    pen.slot = fields.U32();
    // The record lists the style, then the width as a point whose second value is skipped, then
    // the colour.
    SetPenStyle(pen, fields.U32());
    pen.width = fields.I32();
    fields.Skip(4);  // the unused height of the width
    pen.color = fields.U32();
    return Checked(fields, pen);
}

std::optional<Command> DecodeExtPen(Bytes params) {
    RecordFields fields(params);
    CreatePen pen;
    pen.slot = fields.U32();
    fields.Skip(16);  // a pattern bitmap, which pens are drawn without here
    const std::uint32_t style = fields.U32();
    const std::uint32_t width = fields.U32();
    const std::uint32_t brushStyle = fields.U32();
    pen.color = fields.U32();
    // SetPenStyle runs before the width is set, as the width depends on pen.geometric.
    SetPenStyle(pen, style);
    // Cosmetic pens are one pixel wide, whatever the width says.
    pen.width =
        pen.geometric ? static_cast<std::int32_t>(std::min<std::uint32_t>(width, INT32_MAX)) : 0;
    // A pen whose brush style is null draws nothing, whatever its pen style says.
    if (BrushStyleOf(brushStyle) == BrushStyle::Null) {
        pen.style = PenStyle::Null;
    }
    return Checked(fields, pen);
}

std::optional<Command> DecodeBrush(Bytes params) {
    RecordFields fields(params);
    CreateBrush brush;
    brush.slot = fields.U32();
    brush.style = BrushStyleOf(fields.U32());
    brush.color = fields.U32();
    brush.hatch = HatchStyleOf(fields.U32());
    return Checked(fields, std::move(brush));
}

// The bitmap a record carries at offsets counted from the record's start.
std::optional<MetafileDib> RecordDib(Bytes record, std::uint32_t infoOffset, std::uint32_t infoSize,
                                     std::uint32_t bitsOffset, std::uint32_t bitsSize,
                                     std::uint32_t usage) {
    // Both parts must lie wholly inside the record, or there is no bitmap.
    const std::optional<Bytes> info = Slice(record, infoOffset, infoSize);
    const std::optional<Bytes> bits = Slice(record, bitsOffset, bitsSize);
    if (!info || !bits) {
        return std::nullopt;
    }
    return ReadMetafileDib(*info, *bits, usage == kDibPaletteColors);
}

std::optional<Command> DecodePatternBrush(Bytes record) {
    // Mono and DIB pattern brushes share this layout: slot and usage, then the offset and size of
    // the bitmap header and of the bits.
    RecordFields fields(Parameters(record, kRecordHeaderSize));
    CreateBrush brush;
    brush.slot = fields.U32();
    brush.style = BrushStyle::Pattern;
    const std::uint32_t usage = fields.U32();
    const std::uint32_t infoOffset = fields.U32();
    const std::uint32_t infoSize = fields.U32();
    const std::uint32_t bitsOffset = fields.U32();
    const std::uint32_t bitsSize = fields.U32();
    if (fields.Failed()) {
        return std::nullopt;
    }
    // A bitmap that cannot be read still leaves the brush, with pattern style but no image taken
    // from the record.
    if (std::optional<MetafileDib> dib =
            RecordDib(record, infoOffset, infoSize, bitsOffset, bitsSize, usage)) {
        brush.pattern = std::move(dib->image);
    }
    return brush;
}

std::optional<Command> DecodeBlt(Bytes record, bool stretch) {
    RecordFields fields(Parameters(record, kRecordHeaderSize));
    fields.Skip(kBoundsSize);
    // The destination, as x, y, width and height.
    const Box dest = fields.Box32();
    const auto rop = static_cast<RasterOp>(fields.U32());
    const Point sourceOrigin = fields.PointXY32();
    fields.Skip(24 + 4);  // the source's transform and background colour
    const std::uint32_t usage = fields.U32();
    const std::uint32_t infoOffset = fields.U32();
    const std::uint32_t infoSize = fields.U32();
    const std::uint32_t bitsOffset = fields.U32();
    const std::uint32_t bitsSize = fields.U32();
    // BitBlt copies without scaling, so its source has the destination's size; StretchBlt stores a
    // source size of its own after the bitmap fields.
    const Point sourceSize = stretch ? fields.PointXY32() : Point{dest.width, dest.height};
    if (fields.Failed()) {
        return std::nullopt;
    }
    // A record with no bitmap header only applies its raster operation to the destination, as a
    // PatBlt.
    if (infoSize == 0) {
        return PatBlt{dest, rop};
    }
    std::optional<MetafileDib> dib =
        RecordDib(record, infoOffset, infoSize, bitsOffset, bitsSize, usage);
    // Unlike a pattern brush, a blit whose bitmap cannot be read gives no command.
    if (!dib) {
        return std::nullopt;
    }
    return Bitmap{dest, BoxAt(sourceOrigin, sourceSize), rop, std::move(dib->image)};
}

std::optional<Command> DecodeStretchDiBits(Bytes record) {
    RecordFields fields(Parameters(record, kRecordHeaderSize));
    fields.Skip(kBoundsSize);
    const Point destOrigin = fields.PointXY32();
    const Box source = fields.Box32();
    const std::uint32_t infoOffset = fields.U32();
    const std::uint32_t infoSize = fields.U32();
    const std::uint32_t bitsOffset = fields.U32();
    const std::uint32_t bitsSize = fields.U32();
    const std::uint32_t usage = fields.U32();
    const auto rop = static_cast<RasterOp>(fields.U32());
    const Point destSize = fields.PointXY32();
    if (fields.Failed()) {
        return std::nullopt;
    }
    std::optional<MetafileDib> dib =
        RecordDib(record, infoOffset, infoSize, bitsOffset, bitsSize, usage);
    if (!dib) {
        return std::nullopt;
    }
    // SourceFromTop reads dib in an earlier element than the one that moves the image out of it;
    // braced initialisers are evaluated left to right, so this order must stay.
    return Bitmap{BoxAt(destOrigin, destSize), SourceFromTop(*dib, source, true), rop,
                  std::move(dib->image)};
}

std::optional<Command> DecodeTransform(Bytes params, bool modify) {
    RecordFields fields(params);
    WorldTransform transform;
    for (float& value : transform.matrix) {
        // Each value is the raw bits of a 32-bit float; a NaN or infinite entry rejects the whole
        // record.
        value = std::bit_cast<float>(fields.U32());
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    if (modify) {
        const std::uint32_t mode = fields.U32();
        // Only modes 1 to 4 are accepted, and they are cast straight to TransformMode.
        if (mode < 1 || mode > 4) {
            return std::nullopt;
        }
        transform.mode = static_cast<TransformMode>(mode);
    }
    return Checked(fields, transform);
}

std::optional<Command> DecodeScale(Bytes params, bool window) {
    RecordFields fields(params);
    const std::int32_t xNumerator = fields.I32();
    const std::int32_t xDenominator = fields.I32();
    const std::int32_t yNumerator = fields.I32();
    const std::int32_t yDenominator = fields.I32();
    // The record stores the x numerator, x denominator, y numerator and y denominator; they are
    // regrouped here into a numerator point and a denominator point.
    const Point numerator{xNumerator, yNumerator};
    const Point denominator{xDenominator, yDenominator};
    if (window) {
        return Checked(fields, ScaleWindowExt{numerator, denominator});
    }
    return Checked(fields, ScaleViewportExt{numerator, denominator});
}

std::optional<Command> DecodeMapMode(Bytes params) {
    RecordFields fields(params);
    const std::uint32_t mode = fields.U32();
    // Map modes outside 1 to 8 give no command; the rest are cast straight to MapMode.
    if (mode < 1 || mode > 8) {
        return std::nullopt;
    }
    return Checked(fields, SetMapMode{static_cast<MapMode>(mode)});
}

std::optional<Command> DecodeSetPixel(Bytes params) {
    RecordFields fields(params);
    const Point point = fields.PointXY32();
    // The point is read before the colour, matching the record's order.
    return Checked(fields, SetPixel{point, fields.U32()});
}

// Points at DecodeOneField specialised for commands built from one 32-bit point read with
// PointXY32.
template <typename T>
constexpr auto* DecodePointCommand = &DecodeOneField<T, &RecordFields::PointXY32>;

// The same for commands built from one unsigned 32-bit value.
template <typename T>
constexpr auto* DecodeU32Command = &DecodeOneField<T, &RecordFields::U32>;

// Wraps the single value in a Slot, for records whose only use here is the slot number they fill,
// as with palette creation.
template <typename T>
std::optional<Command> DecodeSlotCommand(Bytes params) {
    RecordFields fields(params);
    return Checked(fields, T{Slot{fields.U32()}});
}

std::optional<Command> DecodeClip(Bytes params, bool exclude) {
    RecordFields fields(params);
    return Checked(fields, ClipRect{exclude, fields.Rect32()});
}

std::optional<Command> DecodeTextAlign(Bytes params) {
    RecordFields fields(params);
    return Checked(fields, TextAlignOf(fields.U32()));
}

std::optional<Command> DecodeRestoreDc(Bytes params) {
    RecordFields fields(params);
    // The value is signed, as the record may name a saved state relative to the latest one by a
    // negative number.
    return Checked(fields, RestoreDc{fields.I32()});
}

}  // namespace

std::optional<Command> DecodeEmfRecord(std::uint32_t type, Bytes record) {
    // The parameters are what follows the record's 8-byte type and size.
    const Bytes params = Parameters(record, kRecordHeaderSize);
    switch (type) {
        case kEndOfFile:
            // The end record's contents are not read.
            return EndOfFile{};
        case kSetWindowExtEx:
            return DecodePointCommand<SetWindowExt>(params);
        case kSetWindowOrgEx:
            return DecodePointCommand<SetWindowOrg>(params);
        case kSetViewportExtEx:
            return DecodePointCommand<SetViewportExt>(params);
        case kSetViewportOrgEx:
            return DecodePointCommand<SetViewportOrg>(params);
        case kScaleWindowExtEx:
            return DecodeScale(params, true);
        case kScaleViewportExtEx:
            return DecodeScale(params, false);
        case kSetMapMode:
            return DecodeMapMode(params);
        case kSaveDc:
            return SaveDc{};
        case kRestoreDc:
            return DecodeRestoreDc(params);
        case kSetWorldTransform:
            return DecodeTransform(params, false);
        case kModifyWorldTransform:
            return DecodeTransform(params, true);
        case kCreatePen:
            return DecodePen(params);
        case kExtCreatePen:
            return DecodeExtPen(params);
        case kCreateBrushIndirect:
            return DecodeBrush(params);
        case kCreateMonoBrush:
        case kCreateDibPatternBrushPt:
            // Pattern brushes, text and bitmap records take the whole record, because their data
            // sits at offsets from its start.
            return DecodePatternBrush(record);
        case kExtCreateFontIndirectW:
            return DecodeFont(params);
        case kCreatePalette:
            // A palette is decoded only for the slot it fills.
            return DecodeSlotCommand<CreateOther>(params);
        case kSelectObject:
            return DecodeU32Command<SelectObject>(params);
        case kDeleteObject:
            return DecodeU32Command<DeleteObject>(params);
        case kSetTextColor:
            return DecodeU32Command<SetTextColor>(params);
        case kSetBkColor:
            return DecodeU32Command<SetBkColor>(params);
        case kSetBkMode:
            return DecodeU32Command<SetBkMode>(params);
        case kSetPolyFillMode:
            return DecodeU32Command<SetPolyFillMode>(params);
        case kSetTextAlign:
            return DecodeTextAlign(params);
        case kMoveToEx:
            return DecodePointCommand<MoveTo>(params);
        case kLineTo:
            return DecodePointCommand<LineTo>(params);
        case kPolyBezier:
            return DecodePoly(params, PolyKind::PolyBezier, false);
        case kPolygon:
            return DecodePoly(params, PolyKind::Polygon, false);
        case kPolyline:
            return DecodePoly(params, PolyKind::Polyline, false);
        case kPolyBezierTo:
            return DecodePoly(params, PolyKind::PolyBezierTo, false);
        case kPolylineTo:
            return DecodePoly(params, PolyKind::PolylineTo, false);
        case kPolyBezier16:
            return DecodePoly(params, PolyKind::PolyBezier, true);
        case kPolygon16:
            return DecodePoly(params, PolyKind::Polygon, true);
        case kPolyline16:
            return DecodePoly(params, PolyKind::Polyline, true);
        case kPolyBezierTo16:
            return DecodePoly(params, PolyKind::PolyBezierTo, true);
        case kPolylineTo16:
            return DecodePoly(params, PolyKind::PolylineTo, true);
        case kPolyPolyline:
            return DecodePolyPoly(params, false, false);
        case kPolyPolygon:
            return DecodePolyPoly(params, true, false);
        case kPolyPolyline16:
            return DecodePolyPoly(params, false, true);
        case kPolyPolygon16:
            return DecodePolyPoly(params, true, true);
        case kRectangle:
            return DecodeShape(params, ShapeKind::Rectangle);
        case kRoundRect:
            return DecodeShape(params, ShapeKind::RoundRect);
        case kEllipse:
            return DecodeShape(params, ShapeKind::Ellipse);
        case kArc:
            return DecodeShape(params, ShapeKind::Arc);
        case kPie:
            return DecodeShape(params, ShapeKind::Pie);
        case kChord:
            return DecodeShape(params, ShapeKind::Chord);
        case kBeginPath:
            // Path records carry no parameters that matter here.
            return PathCommand{PathOp::Begin};
        case kEndPath:
            return PathCommand{PathOp::End};
        case kCloseFigure:
            return PathCommand{PathOp::CloseFigure};
        case kFillPath:
            return PathCommand{PathOp::Fill};
        case kStrokePath:
            return PathCommand{PathOp::Stroke};
        case kStrokeAndFillPath:
            return PathCommand{PathOp::StrokeAndFill};
        case kAbortPath:
            return PathCommand{PathOp::Abort};
        case kSelectClipPath:
            return PathCommand{PathOp::SelectClip};
        case kIntersectClipRect:
            return DecodeClip(params, false);
        case kExcludeClipRect:
            return DecodeClip(params, true);
        case kExtSelectClipRgn:
            // Any region selection is decoded as a reset of the clip, whatever its region data.
            return ResetClip{};
        case kExtTextOutA:
            return DecodeText(record, false);
        case kExtTextOutW:
            return DecodeText(record, true);
        case kBitBlt:
            return DecodeBlt(record, false);
        case kStretchBlt:
            return DecodeBlt(record, true);
        case kStretchDiBits:
            return DecodeStretchDiBits(record);
        case kSetPixelV:
            return DecodeSetPixel(params);
        // Unhandled types and malformed records both give nothing, so the caller cannot tell them
        // apart.
        default:
            return std::nullopt;
    }
}

}  // namespace Codecs::Mf
