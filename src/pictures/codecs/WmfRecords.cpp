/*
 * Reads the records of a Windows metafile into the shared drawing commands. DecodeWmfRecord skips
 * each record's six-byte header and picks a decoder by function number; each decoder reads the
 * parameters through RecordFields and returns nothing when a field lies past the record, so a
 * short record is dropped rather than drawn with zeros. Points are mostly stored y first and
 * rectangles bottom first, which the helpers reorder. The bitmap copies decide from the record's
 * length whether a bitmap follows, and FindWmfWindow reuses the same decoding to find the
 * picture's window.
 */
#include "pictures/codecs/WmfRecords.h"

#include <algorithm>

#include "pictures/codecs/MetafileDib.h"
#include "pictures/codecs/RecordFields.h"

namespace Codecs::Mf {
namespace {

// The bytes that precede every record's parameters.
constexpr std::size_t kRecordHeaderSize = 6;
// The longest face name a font record stores.
constexpr std::size_t kFaceNameBytes = 32;
// The usage value saying a colour table holds palette indexes, which ReadPackedDib refuses.
constexpr std::uint16_t kDibPaletteColors = 1;

// The function numbers DecodeWmfRecord tells apart; every other number yields nothing.
enum Function : std::uint32_t {
    kEndOfFile = 0x0000,
    kSetBkColor = 0x0201,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kScaleWindowExt = 0x0410,
    kOffsetViewportOrg = 0x0211,
    kScaleViewportExt = 0x0412,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kArc = 0x0817,
    kEllipse = 0x0418,
    kPie = 0x081A,
    kRectangle = 0x041B,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kSaveDc = 0x001E,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kBitBlt = 0x0922,
    kStretchBlt = 0x0B23,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kRestoreDc = 0x0127,
    kSelectClipRegion = 0x012C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kChord = 0x0830,
    kExtTextOut = 0x0A32,
    kPolyPolygon = 0x0538,
    kDibBitBlt = 0x0940,
    kDibStretchBlt = 0x0B41,
    kDibCreatePatternBrush = 0x0142,
    kStretchDib = 0x0F43,
    kDeleteObject = 0x01F0,
    kCreatePalette = 0x00F7,
    kCreatePatternBrush = 0x01F9,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kCreateRegion = 0x06FF,
};

// Rectangles are stored bottom, right, top, left.
Rect RectBRTL(RecordFields& fields) {
    Rect rect;
    rect.bottom = fields.I16();
    rect.right = fields.I16();
    rect.top = fields.I16();
    rect.left = fields.I16();
    return rect;
}

// ExtTextOut stores its rectangle in reading order.
Rect RectLTRB(RecordFields& fields) {
    Rect rect;
    rect.left = fields.I16();
    rect.top = fields.I16();
    rect.right = fields.I16();
    rect.bottom = fields.I16();
    return rect;
}

std::vector<Point> Points(RecordFields& fields, std::uint64_t count) {
    // Nothing is reserved ahead: a count larger than the record stops at its end.
    std::vector<Point> points;
    // Stops at the first failed read, so a count of 65535 in a short record costs only the points
    // actually present.
    for (std::uint64_t i = 0; i < count && !fields.Failed(); ++i) {
        // Point lists store x first, unlike the single points of most records.
        points.push_back(fields.PointXY16());
    }
    return points;
}

std::optional<Command> DecodePoly(Bytes params, PolyKind kind) {
    RecordFields fields(params);
    // A 16-bit count caps a polyline at 65535 points.
    const std::uint16_t count = fields.U16();
    Poly poly{kind, Points(fields, count)};
    return Checked(fields, std::move(poly));
}

std::optional<Command> DecodePolyPolygon(Bytes params) {
    RecordFields fields(params);
    // All polygon sizes come first, then every polygon's points back to back; a record that ends
    // early gives nothing, not the polygons read so far.
    const std::uint16_t polygonCount = fields.U16();
    std::vector<std::uint16_t> counts;
    for (std::uint16_t i = 0; i < polygonCount && !fields.Failed(); ++i) {
        counts.push_back(fields.U16());
    }
    PolyPoly polyPoly;
    for (const std::uint16_t count : counts) {
        polyPoly.polygons.push_back(Points(fields, count));
    }
    return Checked(fields, std::move(polyPoly));
}

std::optional<Command> DecodeShape(Bytes params, ShapeKind kind) {
    RecordFields fields(params);
    Shape shape;
    shape.kind = kind;
    // Arc, pie and chord store the end radial's point before the start's, each y first, ahead of
    // the box.
    if (kind == ShapeKind::Arc || kind == ShapeKind::Pie || kind == ShapeKind::Chord) {
        shape.end = fields.PointYX16();
        shape.start = fields.PointYX16();
    } else if (kind == ShapeKind::RoundRect) {
        // Stored height then width, so y holds the corner ellipse's height and x its width.
        shape.corner = fields.PointYX16();
    }
    shape.box = RectBRTL(fields);
    return Checked(fields, shape);
}

// Strings are padded to a whole number of 16-bit words.
std::string TakeString(RecordFields& fields, std::uint64_t length) {
    const Bytes bytes = fields.Take(length);
    // An odd length has one pad byte: 5 characters take 6 bytes, so the reference point after them
    // starts on a word.
    fields.Skip(length % 2);
    return std::string(bytes.begin(), bytes.end());
}

std::optional<Command> DecodeTextOut(Bytes params) {
    RecordFields fields(params);
    Text text;
    const std::uint16_t length = fields.U16();
    text.bytes = TakeString(fields, length);
    text.reference = fields.PointYX16();
    return Checked(fields, std::move(text));
}

std::optional<Command> DecodeExtTextOut(Bytes params) {
    RecordFields fields(params);
    Text text;
    // ExtTextOut stores the reference before the string, unlike TextOut.
    text.reference = fields.PointYX16();
    const std::uint16_t length = fields.U16();
    text.options = fields.U16();
    // The rectangle is present only when an opaque or clipped option is set; otherwise the string
    // follows the options directly.
    if ((text.options & (kTextOpaque | kTextClipped)) != 0) {
        text.rect = RectLTRB(fields);
    }
    // Anything after the string is not read.
    const Bytes bytes = fields.Take(length);
    text.bytes.assign(bytes.begin(), bytes.end());
    return Checked(fields, std::move(text));
}

std::optional<Command> DecodeFont(Bytes params) {
    RecordFields fields(params);
    CreateFont font;
    font.height = fields.I16();
    fields.Skip(2);  // the average character width, which the face's own proportions give
    font.escapement = fields.I16();
    fields.Skip(2);  // orientation, which follows the escapement on the platform's own display
    font.weight = fields.I16();
    font.italic = fields.U8() != 0;
    font.underline = fields.U8() != 0;
    font.strikeOut = fields.U8() != 0;
    font.charset = fields.U8();
    fields.Skip(4);  // precision, quality, pitch and family
    // The fixed fields total 18 bytes; a record shorter than that gives nothing, while the face
    // name below never fails.
    if (fields.Failed()) {
        return std::nullopt;
    }
    // Writers often store only the name and its terminator, not all 32 bytes.
    const Bytes rest = params.subspan(fields.Position());
    // Read past RecordFields: at most 32 bytes, cut at the first zero byte or at the end of the
    // record, so a name with no terminator still counts.
    const Bytes face = rest.first(std::min(rest.size(), kFaceNameBytes));
    font.faceBytes.assign(face.begin(), std::find(face.begin(), face.end(), 0));
    return font;
}

std::optional<Command> DecodeBrush(Bytes params) {
    RecordFields fields(params);
    CreateBrush brush;
    brush.style = BrushStyleOf(fields.U16());
    brush.color = fields.U32();
    brush.hatch = HatchStyleOf(fields.U16());
    return Checked(fields, std::move(brush));
}

std::optional<Command> DecodePatternBrush(Bytes params) {
    RecordFields fields(params);
    fields.Skip(2);  // style: pattern or DIB pattern, both stored as a DIB here
    const std::uint16_t usage = fields.U16();
    if (fields.Failed()) {
        return std::nullopt;
    }
    CreateBrush brush;
    brush.style = BrushStyle::Pattern;
    // An unreadable bitmap still yields a pattern brush with an empty image, so the record creates
    // its object rather than nothing.
    if (std::optional<MetafileDib> dib =
            ReadPackedDib(params.subspan(fields.Position()), usage == kDibPaletteColors)) {
        brush.pattern = std::move(dib->image);
    }
    return brush;
}

std::optional<Command> DecodePen(Bytes params) {
    RecordFields fields(params);
    CreatePen pen;
    // A 16-bit style cannot reach bit 16, so pens from these records are never geometric.
    SetPenStyle(pen, fields.U16());
    pen.width = fields.I16();
    fields.Skip(2);  // the unused height of the width
    pen.color = fields.U32();
    return Checked(fields, pen);
}

std::optional<Command> BitmapOrPattern(RecordFields& fields, Box dest, Box source, RasterOp rop,
                                       Bytes dibBytes, bool hasBitmap, bool countsFromBottom,
                                       bool paletteIndexes) {
    if (fields.Failed()) {
        return std::nullopt;
    }
    // Without a bitmap the copy fills its destination by the raster operation alone and the source
    // box is dropped.
    if (!hasBitmap) {
        return PatBlt{dest, rop};
    }
    std::optional<MetafileDib> dib = ReadPackedDib(dibBytes, paletteIndexes);
    // A bitmap that is present but unreadable drops the whole record rather than drawing a pattern
    // fill.
    if (!dib) {
        return std::nullopt;
    }
    Bitmap bitmap{dest, SourceFromTop(*dib, source, countsFromBottom), rop, std::move(dib->image)};
    return bitmap;
}

// Copies from a DIB record their bitmap only when the record is longer than its parameters
// alone, and then leave out a reserved word.
bool CarriesBitmap(std::uint32_t function, Bytes record) {
    // The high byte of the function number is the record's parameter word count without a bitmap,
    // and three words of header are added: DibBitBlt, 0x0940, gives (9 + 3) * 2 = 24 bytes, so any
    // other length means a bitmap follows.
    return record.size() != ((function >> 8) + 3) * 2;
}

std::optional<Command> DecodeDibBitBlt(std::uint32_t function, Bytes record) {
    const Bytes params = Parameters(record, kRecordHeaderSize);
    // Decided from the whole record's length, before any field is read.
    const bool hasBitmap = CarriesBitmap(function, record);
    RecordFields fields(params);
    const auto rop = static_cast<RasterOp>(fields.U32());
    const Point sourceOrigin = fields.PointYX16();
    // The reserved word exists only in the form without a bitmap, so skipping it keeps the size
    // and destination aligned.
    if (!hasBitmap) {
        fields.Skip(2);
    }
    const Point size = fields.PointYX16();
    const Point destOrigin = fields.PointYX16();
    // The bitmap starts where the fields end, clamped to the end of the parameters.
    return BitmapOrPattern(fields, BoxAt(destOrigin, size), BoxAt(sourceOrigin, size), rop,
                           params.subspan(std::min(params.size(), fields.Position())), hasBitmap,
                           false, false);
}

std::optional<Command> DecodeDibStretchBlt(std::uint32_t function, Bytes record) {
    const Bytes params = Parameters(record, kRecordHeaderSize);
    const bool hasBitmap = CarriesBitmap(function, record);
    RecordFields fields(params);
    const auto rop = static_cast<RasterOp>(fields.U32());
    const Point sourceSize = fields.PointYX16();
    const Point sourceOrigin = fields.PointYX16();
    if (!hasBitmap) {
        fields.Skip(2);
    }
    const Point destSize = fields.PointYX16();
    const Point destOrigin = fields.PointYX16();
    return BitmapOrPattern(fields, BoxAt(destOrigin, destSize), BoxAt(sourceOrigin, sourceSize),
                           rop, params.subspan(std::min(params.size(), fields.Position())),
                           hasBitmap, false, false);
}

std::optional<Command> DecodeStretchDib(Bytes params) {
    RecordFields fields(params);
    const auto rop = static_cast<RasterOp>(fields.U32());
    const std::uint16_t usage = fields.U16();
    // Each size is stored height first and each origin y first, which PointYX16 reorders.
    const Point sourceSize = fields.PointYX16();
    const Point sourceOrigin = fields.PointYX16();
    const Point destSize = fields.PointYX16();
    const Point destOrigin = fields.PointYX16();
    // StretchDIB always carries a bitmap, counts its source rows from the bottom for bottom-up
    // images, and passes on whether its table holds palette indexes.
    return BitmapOrPattern(fields, BoxAt(destOrigin, destSize), BoxAt(sourceOrigin, sourceSize),
                           rop, params.subspan(std::min(params.size(), fields.Position())), true,
                           true, usage == kDibPaletteColors);
}

// The old device-dependent copies: only their pattern fills are played.
std::optional<Command> DecodeDeviceBlt(std::uint32_t function, Bytes record) {
    // Device-dependent bitmaps are not decoded, so a copy carrying one gives nothing.
    if (CarriesBitmap(function, record)) {
        return std::nullopt;
    }
    // Without a bitmap these records share the DIB records' layout, reserved word included, so
    // those decoders read them.
    return function == kBitBlt ? DecodeDibBitBlt(function, record)
                               : DecodeDibStretchBlt(function, record);
}

std::optional<Command> DecodePatBlt(Bytes params) {
    RecordFields fields(params);
    const auto rop = static_cast<RasterOp>(fields.U32());
    const Point size = fields.PointYX16();
    const Point origin = fields.PointYX16();
    return Checked(fields, PatBlt{BoxAt(origin, size), rop});
}

std::optional<Command> DecodeSetPixel(Bytes params) {
    RecordFields fields(params);
    const Color color = fields.U32();
    // SetPixel stores the colour before the point.
    return Checked(fields, SetPixel{fields.PointYX16(), color});
}

std::optional<Command> DecodeScale(Bytes params, bool window) {
    RecordFields fields(params);
    // Stored in reverse: y denominator, y numerator, x denominator, x numerator; words 1, 2, 3, 4
    // give numerator (4, 2) over denominator (3, 1).
    const std::int16_t yDenominator = fields.I16();
    const std::int16_t yNumerator = fields.I16();
    const std::int16_t xDenominator = fields.I16();
    const std::int16_t xNumerator = fields.I16();
    const Point numerator{xNumerator, yNumerator};
    const Point denominator{xDenominator, yDenominator};
    if (window) {
        return Checked(fields, ScaleWindowExt{numerator, denominator});
    }
    return Checked(fields, ScaleViewportExt{numerator, denominator});
}

// Decoders for commands of one point stored y first, one 16-bit word or one 32-bit colour.
template <typename T>
constexpr auto* DecodePointCommand = &DecodeOneField<T, &RecordFields::PointYX16>;

template <typename T>
constexpr auto* DecodeU16Command = &DecodeOneField<T, &RecordFields::U16>;

template <typename T>
constexpr auto* DecodeColorCommand = &DecodeOneField<T, &RecordFields::U32>;

std::optional<Command> DecodeMapMode(Bytes params) {
    RecordFields fields(params);
    const std::uint16_t mode = fields.U16();
    // Numbers outside the eight map modes give nothing, so SetMapMode only holds a MapMode that
    // exists.
    if (mode < 1 || mode > 8) {
        return std::nullopt;
    }
    return Checked(fields, SetMapMode{static_cast<MapMode>(mode)});
}

std::optional<Command> DecodeTextAlign(Bytes params) {
    RecordFields fields(params);
    return Checked(fields, TextAlignOf(fields.U16()));
}

std::optional<Command> DecodeClip(Bytes params, bool exclude) {
    RecordFields fields(params);
    return Checked(fields, ClipRect{exclude, RectBRTL(fields)});
}

}  // namespace

// The parameters passed to each decoder exclude the six-byte header; the copying decoders take the
// whole record because its length decides whether a bitmap follows.
std::optional<Command> DecodeWmfRecord(std::uint32_t function, Bytes record) {
    const Bytes params = Parameters(record, kRecordHeaderSize);
    switch (function) {
        case kEndOfFile:
            return EndOfFile{};
        case kSetWindowOrg:
            return DecodePointCommand<SetWindowOrg>(params);
        case kSetWindowExt:
            return DecodePointCommand<SetWindowExt>(params);
        case kSetViewportOrg:
            return DecodePointCommand<SetViewportOrg>(params);
        case kSetViewportExt:
            return DecodePointCommand<SetViewportExt>(params);
        case kOffsetWindowOrg:
            return DecodePointCommand<OffsetWindowOrg>(params);
        case kOffsetViewportOrg:
            return DecodePointCommand<OffsetViewportOrg>(params);
        case kScaleWindowExt:
            return DecodeScale(params, true);
        case kScaleViewportExt:
            return DecodeScale(params, false);
        case kSetMapMode:
            return DecodeMapMode(params);
        case kSaveDc:
            return SaveDc{};
        case kRestoreDc: {
            RecordFields fields(params);
            // Sign-extended, so a stored 0xFFFF restores the last saved state as -1.
            return Checked(fields, RestoreDc{fields.I16()});
        }
        case kCreatePenIndirect:
            return DecodePen(params);
        case kCreateBrushIndirect:
            return DecodeBrush(params);
        case kDibCreatePatternBrush:
            return DecodePatternBrush(params);
        case kCreateFontIndirect:
            return DecodeFont(params);
        // Objects the drawing does not use still come back as commands with no slot, so they take
        // the lowest free one like every other object these records create.
        case kCreatePalette:
        case kCreatePatternBrush:
        case kCreateRegion:
            return CreateOther{};
        case kSelectObject:
            return DecodeU16Command<SelectObject>(params);
        case kDeleteObject:
            return DecodeU16Command<DeleteObject>(params);
        case kSetTextColor:
            return DecodeColorCommand<SetTextColor>(params);
        case kSetBkColor:
            return DecodeColorCommand<SetBkColor>(params);
        case kSetBkMode:
            return DecodeU16Command<SetBkMode>(params);
        case kSetPolyFillMode:
            return DecodeU16Command<SetPolyFillMode>(params);
        case kSetTextAlign:
            return DecodeTextAlign(params);
        case kMoveTo:
            return DecodePointCommand<MoveTo>(params);
        case kLineTo:
            return DecodePointCommand<LineTo>(params);
        case kPolyline:
            return DecodePoly(params, PolyKind::Polyline);
        case kPolygon:
            return DecodePoly(params, PolyKind::Polygon);
        case kPolyPolygon:
            return DecodePolyPolygon(params);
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
        case kTextOut:
            return DecodeTextOut(params);
        case kExtTextOut:
            return DecodeExtTextOut(params);
        case kIntersectClipRect:
            return DecodeClip(params, false);
        case kExcludeClipRect:
            return DecodeClip(params, true);
        // Selecting any region only resets the clip; its parameters are not read.
        case kSelectClipRegion:
            return ResetClip{};
        case kStretchDib:
            return DecodeStretchDib(params);
        case kDibStretchBlt:
            return DecodeDibStretchBlt(function, record);
        case kDibBitBlt:
            return DecodeDibBitBlt(function, record);
        case kBitBlt:
        case kStretchBlt:
            return DecodeDeviceBlt(function, record);
        case kPatBlt:
            return DecodePatBlt(params);
        case kSetPixel:
            return DecodeSetPixel(params);
        default:
            return std::nullopt;
    }
}

std::optional<WmfWindow> FindWmfWindow(const Metafile& metafile) {
    WmfWindow window;
    for (const MetafileRecord& record : metafile.records) {
        // Only window records are decoded; the rest are passed over unread.
        if (record.type != kSetWindowOrg && record.type != kSetWindowExt) {
            continue;
        }
        const std::optional<Command> command =
            DecodeWmfRecord(record.type, RecordBytes(metafile, record));
        // A window record too short to read gives no command and is skipped.
        if (const auto* origin = command ? std::get_if<SetWindowOrg>(&*command) : nullptr) {
            window.origin = origin->origin;
        } else if (const auto* extent = command ? std::get_if<SetWindowExt>(&*command) : nullptr) {
            window.extent = extent->extent;
            // The first extent ends the search, with the origin last set before it; an origin set
            // later is not seen.
            return window;
        }
    }
    // A metafile that never sets a window extent has no window, even when it sets an origin.
    return std::nullopt;
}

}  // namespace Codecs::Mf
