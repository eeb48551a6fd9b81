#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "pictures/codecs/Metafile.h"
#include "pictures/codecs/RgbaImage.h"

// What one metafile record asks of the drawing, with its parameters read and checked, the same
// for both kinds of metafile so that a player only maps them to its own drawing calls. Points
// and rectangles are in logical units; colours are Windows colour values, 0x00BBGGRR.
namespace Codecs::Mf {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

using Rect = MetafileRect;
using Color = std::uint32_t;

// Where a bitmap goes or which of its pixels are copied: the bitmap records give a corner and a
// size, which may be negative to mirror the copy.
struct Box {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

enum class MapMode {
    Text = 1,
    LoMetric = 2,
    HiMetric = 3,
    LoEnglish = 4,
    HiEnglish = 5,
    Twips = 6,
    Isotropic = 7,
    Anisotropic = 8
};

struct SetWindowOrg {
    Point origin;
};
struct SetWindowExt {
    Point extent;
};
struct SetViewportOrg {
    Point origin;
};
struct SetViewportExt {
    Point extent;
};
struct OffsetWindowOrg {
    Point offset;
};
struct OffsetViewportOrg {
    Point offset;
};
// The extent becomes extent * numerator / denominator on each axis.
struct ScaleWindowExt {
    Point numerator;
    Point denominator;
};
struct ScaleViewportExt {
    Point numerator;
    Point denominator;
};
struct SetMapMode {
    MapMode mode = MapMode::Text;
};
struct SaveDc {};
// A negative number counts back from the last saved state; a positive one counts from the first.
struct RestoreDc {
    std::int32_t which = -1;
};

// Where a created object goes: enhanced metafiles name the slot, Windows metafiles take the
// lowest free one.
using Slot = std::optional<std::uint32_t>;

// The line styles of the low four bits of a pen's style, with their Windows numbers; numbers the
// formats do not define are read as Solid.
enum class PenStyle {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5,
    InsideFrame = 6,
    UserStyle = 7,
    Alternate = 8
};
// The end caps and joins of geometric pens; Round stands for any value the formats do not define.
enum class PenEndCap { Round, Square, Flat };
enum class PenJoin { Round, Bevel, Miter };
struct CreatePen {
    Slot slot;
    PenStyle style = PenStyle::Solid;
    PenEndCap endCap = PenEndCap::Round;
    PenJoin join = PenJoin::Round;
    // A geometric pen is drawn in its style whatever its width; only enhanced metafiles, whose
    // pen styles have room for the type bits, hold geometric pens.
    bool geometric = false;
    std::int32_t width = 0;
    Color color = 0;
};
enum class BrushStyle { Solid = 0, Null = 1, Hatched = 2, Pattern = 3 };
// Hatch numbers past the last one draw the last one.
enum class HatchStyle {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5
};
struct CreateBrush {
    Slot slot;
    BrushStyle style = BrushStyle::Solid;
    Color color = 0;
    HatchStyle hatch = HatchStyle::Horizontal;
    // Only for Pattern; a pattern whose bitmap could not be read is an empty image.
    RgbaImage pattern;
};
struct CreateFont {
    Slot slot;
    std::int32_t height = 0;
    // Tenths of a degree, counter-clockwise.
    std::int32_t escapement = 0;
    std::int32_t weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = 0;
    // In the font's character set for Windows metafiles, UTF-16 for enhanced ones.
    std::string faceBytes;
    std::u16string face;
};
// An object the drawing does not use (a palette, a region) that still takes its slot.
struct CreateOther {
    Slot slot;
};
// Enhanced metafiles name the stock objects with the top bit set.
inline constexpr std::uint32_t kStockObject = 0x80000000;
struct SelectObject {
    std::uint32_t index = 0;
};
struct DeleteObject {
    std::uint32_t index = 0;
};
struct SetTextColor {
    Color color = 0;
};
struct SetBkColor {
    Color color = 0;
};
inline constexpr std::uint32_t kTransparent = 1;
struct SetBkMode {
    std::uint32_t mode = 0;
};
inline constexpr std::uint32_t kWinding = 2;
struct SetPolyFillMode {
    std::uint32_t mode = 0;
};
// Which point of the text's box lies at its reference point, and whether the text starts at the
// current position and moves it to the text's end instead.
enum class TextHorizontal { Left, Right, Center };
enum class TextVertical { Top, Bottom, Baseline };
struct SetTextAlign {
    TextHorizontal horizontal = TextHorizontal::Left;
    TextVertical vertical = TextVertical::Top;
    bool updatePosition = false;
};
struct MoveTo {
    Point point;
};
struct LineTo {
    Point point;
};

enum class PolyKind { Polyline, Polygon, PolyBezier, PolylineTo, PolyBezierTo };
struct Poly {
    PolyKind kind = PolyKind::Polyline;
    std::vector<Point> points;
};
struct PolyPoly {
    bool closed = true;
    std::vector<std::vector<Point>> polygons;
};

enum class ShapeKind { Rectangle, RoundRect, Ellipse, Arc, Pie, Chord };
struct Shape {
    ShapeKind kind = ShapeKind::Rectangle;
    Rect box;
    // The corner ellipse's width and height for RoundRect; the radials' end points for arcs.
    Point corner;
    Point start;
    Point end;
};

inline constexpr std::uint32_t kTextOpaque = 0x0002;
inline constexpr std::uint32_t kTextClipped = 0x0004;
struct Text {
    Point reference;
    // One of the two is used: bytes in the selected font's character set (Windows metafiles),
    // or UTF-16 (enhanced metafiles).
    std::string bytes;
    std::u16string wide;
    bool unicode = false;
    std::uint32_t options = 0;
    Rect rect;
};

struct ClipRect {
    bool exclude = false;
    Rect rect;
};
// Back to no clipping but the picture's own.
struct ResetClip {};

// The ternary raster operations the player tells apart, with their Windows numbers. Files may
// hold any of the 256 operations, so a value may also be none of these.
enum class RasterOp : std::uint32_t {
    Blackness = 0x00000042,
    NotSourceErase = 0x001100A6,
    NotSourceCopy = 0x00330008,
    SourceErase = 0x00440328,
    DestInvert = 0x00550009,
    PatternInvert = 0x005A0049,
    SourceInvert = 0x00660046,
    SourceAnd = 0x008800C6,
    // Leaves the destination as it is.
    Destination = 0x00AA0029,
    MergePaint = 0x00BB0226,
    SourceCopy = 0x00CC0020,
    SourcePaint = 0x00EE0086,
    PatternCopy = 0x00F00021,
    Whiteness = 0x00FF0062
};

// A bitmap copied into a box. The source box is in the image's pixels counted from its top row.
struct Bitmap {
    Box dest;
    Box source;
    RasterOp rop = RasterOp::SourceCopy;
    RgbaImage image;
};
// A box filled by a raster operation alone: a copying record that carries no bitmap.
struct PatBlt {
    Box dest;
    RasterOp rop = RasterOp::PatternCopy;
};
struct SetPixel {
    Point point;
    Color color = 0;
};

enum class PathOp { Begin, End, CloseFigure, Fill, Stroke, StrokeAndFill, Abort, SelectClip };
struct PathCommand {
    PathOp op = PathOp::Begin;
};

enum class TransformMode { Identity = 1, LeftMultiply = 2, RightMultiply = 3, Set = 4 };
struct WorldTransform {
    // eM11, eM12, eM21, eM22, eDx, eDy; always finite.
    std::array<float, 6> matrix = {1, 0, 0, 1, 0, 0};
    TransformMode mode = TransformMode::Set;
};
struct EndOfFile {};

using Command =
    std::variant<SetWindowOrg, SetWindowExt, SetViewportOrg, SetViewportExt, OffsetWindowOrg,
                 OffsetViewportOrg, ScaleWindowExt, ScaleViewportExt, SetMapMode, SaveDc, RestoreDc,
                 CreatePen, CreateBrush, CreateFont, CreateOther, SelectObject, DeleteObject,
                 SetTextColor, SetBkColor, SetBkMode, SetPolyFillMode, SetTextAlign, MoveTo, LineTo,
                 Poly, PolyPoly, Shape, Text, ClipRect, ResetClip, Bitmap, PatBlt, SetPixel,
                 PathCommand, WorldTransform, EndOfFile>;

// The record's command; nothing for a record of a type the drawing does not use or whose
// parameters do not fit it. Mixing modes other than copying the pen (SetROP2) are among the
// unused: they have no counterpart in Qt's drawing of shapes, so pictures drawn with them are
// drawn as if copied.
std::optional<Command> DecodeRecord(const Metafile& metafile, const MetafileRecord& record);

}  // namespace Codecs::Mf
