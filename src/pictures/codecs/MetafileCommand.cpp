/*
 * Turns the raw flag words of metafile records into the command layer's values. Pen style bits
 * split into line style, end cap, join and a geometric flag, brush and hatch numbers map to known
 * styles, and text-alignment bits split into horizontal and vertical placement and position
 * update. Values outside the known ones fall back to a default instead of failing. DecodeRecord
 * fetches a record's bytes and hands them to the enhanced or the Windows decoder according to the
 * file's kind.
 */
#include "pictures/codecs/MetafileCommand.h"

#include <algorithm>

#include "pictures/codecs/EmfRecords.h"
#include "pictures/codecs/RecordFields.h"
#include "pictures/codecs/WmfRecords.h"

namespace Codecs::Mf {
namespace {

constexpr std::uint32_t kPenStyleMask = 0x0000000F;
constexpr std::uint32_t kLastPenStyle = 8;
constexpr std::uint32_t kPenEndCapMask = 0x00000F00;
constexpr std::uint32_t kPenEndCapSquare = 0x00000100;
constexpr std::uint32_t kPenEndCapFlat = 0x00000200;
constexpr std::uint32_t kPenJoinMask = 0x0000F000;
constexpr std::uint32_t kPenJoinBevel = 0x00001000;
constexpr std::uint32_t kPenJoinMiter = 0x00002000;
constexpr std::uint32_t kPenGeometric = 0x00010000;

constexpr std::uint32_t kBrushNull = 1;
constexpr std::uint32_t kBrushHatched = 2;
constexpr std::uint32_t kLastHatch = 5;

constexpr std::uint32_t kAlignUpdatePosition = 0x0001;
constexpr std::uint32_t kAlignHorizontalMask = 0x0006;
constexpr std::uint32_t kAlignRight = 0x0002;
constexpr std::uint32_t kAlignCenter = 0x0006;
constexpr std::uint32_t kAlignVerticalMask = 0x0018;
constexpr std::uint32_t kAlignBottom = 0x0008;
constexpr std::uint32_t kAlignBaseline = 0x0018;

}  // namespace

void SetPenStyle(CreatePen& pen, std::uint32_t style) {
    const std::uint32_t line = style & kPenStyleMask;
    // Line styles above 8, such as 0x0F, are drawn solid.
    pen.style = line <= kLastPenStyle ? static_cast<PenStyle>(line) : PenStyle::Solid;
    switch (style & kPenEndCapMask) {
        case kPenEndCapSquare:
            pen.endCap = PenEndCap::Square;
            break;
        case kPenEndCapFlat:
            pen.endCap = PenEndCap::Flat;
            break;
        default:
            pen.endCap = PenEndCap::Round;
            break;
    }
    switch (style & kPenJoinMask) {
        case kPenJoinBevel:
            pen.join = PenJoin::Bevel;
            break;
        case kPenJoinMiter:
            pen.join = PenJoin::Miter;
            break;
        default:
            pen.join = PenJoin::Round;
            break;
    }
    pen.geometric = (style & kPenGeometric) != 0;
}

Box SourceFromTop(const MetafileDib& dib, Box source, bool countsFromBottom) {
    if (countsFromBottom && dib.bottomUp) {
        // A bottom-up bitmap stores its last row first, so a source box counted from the bottom is
        // mirrored. For example, an image 100 rows high with y 10 and height 20 gives y 70. The
        // subtraction is done in 64 bits so it cannot overflow before narrowing.
        source.y =
            static_cast<std::int32_t>(std::int64_t{dib.image.height} - source.y - source.height);
    }
    return source;
}

BrushStyle BrushStyleOf(std::uint32_t style) {
    // Any other number, 0 among them, gives a solid brush.
    return style == kBrushNull      ? BrushStyle::Null
           : style == kBrushHatched ? BrushStyle::Hatched
                                    : BrushStyle::Solid;
}

HatchStyle HatchStyleOf(std::uint32_t hatch) {
    // Hatch numbers above 5 become hatch 5.
    return static_cast<HatchStyle>(std::min(hatch, kLastHatch));
}

SetTextAlign TextAlignOf(std::uint32_t align) {
    SetTextAlign result;
    // The whole masked value is compared, because centre (0x6) contains the bit of right (0x2).
    // The remaining value 0x4 falls to left.
    switch (align & kAlignHorizontalMask) {
        case kAlignCenter:
            result.horizontal = TextHorizontal::Center;
            break;
        case kAlignRight:
            result.horizontal = TextHorizontal::Right;
            break;
        default:
            result.horizontal = TextHorizontal::Left;
            break;
    }
    // As above, baseline (0x18) contains bottom's bit (0x8), and 0x10 alone falls to top.
    switch (align & kAlignVerticalMask) {
        case kAlignBaseline:
            result.vertical = TextVertical::Baseline;
            break;
        case kAlignBottom:
            result.vertical = TextVertical::Bottom;
            break;
        default:
            result.vertical = TextVertical::Top;
            break;
    }
    result.updatePosition = (align & kAlignUpdatePosition) != 0;
    return result;
}

std::optional<Command> DecodeRecord(const Metafile& metafile, const MetafileRecord& record) {
    // Empty when the record does not lie inside the file's data.
    const Bytes bytes = RecordBytes(metafile, record);
    return metafile.kind == MetafileKind::Enhanced ? DecodeEmfRecord(record.type, bytes)
                                                   : DecodeWmfRecord(record.type, bytes);
}

}  // namespace Codecs::Mf
