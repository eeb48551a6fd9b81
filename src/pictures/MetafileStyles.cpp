/*
 * Translates the drawing attributes decoded from metafile records into Qt pens, brushes, colours,
 * text encodings, text offsets and composition modes. Each function is a switch or lookup on the
 * record's values alone; only PenOf combines others, building its pen from the style, cap and join
 * mappings and a clamped width. An enum value a switch does not name falls through to the default
 * after it: a solid line, round caps and joins, a diagonal-cross hatch, a solid brush, or
 * source-over composition.
 */
#include "pictures/MetafileStyles.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "ui/Colors.h"
#include "ui/FontResolver.h"
#include "ui/TBitmapGraphic.h"

namespace Pictures {

namespace Mf = Codecs::Mf;

namespace {

// Qt refuses a pen 32768 units wide or wider and keeps the width the pen had. The widest it takes
// stands in for those, which covers any picture whose units are not far smaller than a pixel;
// the player narrows whatever is wider on the screen than its own cap anyway.
constexpr double kWidestPen = 32767;

}  // namespace

Qt::PenStyle PenStyleOf(Mf::PenStyle style, std::int32_t width, bool geometric) {
    // A dashed style survives only for widths of 1 or less or for geometric pens; a cosmetic Dash
    // pen 3 units wide gives SolidLine, while the same pen 1 wide, or geometric at any width,
    // gives DashLine.
    const bool dashed = width <= 1 || geometric;
    switch (style) {
        case Mf::PenStyle::Dash:
            return dashed ? Qt::DashLine : Qt::SolidLine;
        case Mf::PenStyle::Dot:
        case Mf::PenStyle::Alternate:
            return dashed ? Qt::DotLine : Qt::SolidLine;
        case Mf::PenStyle::DashDot:
            return dashed ? Qt::DashDotLine : Qt::SolidLine;
        case Mf::PenStyle::DashDotDot:
            return dashed ? Qt::DashDotDotLine : Qt::SolidLine;
        // A null pen draws nothing whatever its width or geometry.
        case Mf::PenStyle::Null:
            return Qt::NoPen;
        // These styles, user-defined dashes included, are drawn as plain solid lines.
        case Mf::PenStyle::Solid:
        case Mf::PenStyle::InsideFrame:
        case Mf::PenStyle::UserStyle:
            break;
    }
    return Qt::SolidLine;
}

Qt::PenCapStyle CapStyleOf(Mf::PenEndCap cap) {
    switch (cap) {
        case Mf::PenEndCap::Square:
            return Qt::SquareCap;
        case Mf::PenEndCap::Flat:
            return Qt::FlatCap;
        case Mf::PenEndCap::Round:
            break;
    }
    return Qt::RoundCap;
}

Qt::PenJoinStyle JoinStyleOf(Mf::PenJoin join) {
    switch (join) {
        case Mf::PenJoin::Bevel:
            return Qt::BevelJoin;
        case Mf::PenJoin::Miter:
            return Qt::MiterJoin;
        case Mf::PenJoin::Round:
            break;
    }
    return Qt::RoundJoin;
}

QPen PenOf(const Mf::CreatePen& created) {
    QPen pen(Ui::ToQColor(created.color));
    pen.setStyle(PenStyleOf(created.style, created.width, created.geometric));
    // The width is made non-negative and capped at kWidestPen, so Qt never gets a width it would
    // refuse. A record width of -40000 becomes 32767, and a width of 0 stays 0, which Qt draws as
    // a one-pixel cosmetic line.
    pen.setWidthF(std::min(std::abs(static_cast<double>(created.width)), kWidestPen));
    pen.setCapStyle(CapStyleOf(created.endCap));
    pen.setJoinStyle(JoinStyleOf(created.join));
    return pen;
}

Qt::BrushStyle HatchOf(Mf::HatchStyle hatch) {
    switch (hatch) {
        case Mf::HatchStyle::Horizontal:
            return Qt::HorPattern;
        case Mf::HatchStyle::Vertical:
            return Qt::VerPattern;
        case Mf::HatchStyle::ForwardDiagonal:
            return Qt::FDiagPattern;
        case Mf::HatchStyle::BackwardDiagonal:
            return Qt::BDiagPattern;
        case Mf::HatchStyle::Cross:
            return Qt::CrossPattern;
        case Mf::HatchStyle::DiagonalCross:
            break;
    }
    return Qt::DiagCrossPattern;
}

QBrush BrushOf(Mf::CreateBrush& created) {
    switch (created.style) {
        case Mf::BrushStyle::Null:
            return QBrush(Qt::NoBrush);
        case Mf::BrushStyle::Hatched:
            return QBrush(Ui::ToQColor(created.color), HatchOf(created.hatch));
        case Mf::BrushStyle::Pattern: {
            Codecs::RgbaImage& image = created.pattern;
            // The pattern's pixels are passed with std::move, so the record's pattern is not to be
            // relied on after this call.
            const QImage pattern =
                Ui::ImageFromPixels(image.width, image.height, std::move(image.pixels), true);
            // A null image from ImageFromPixels gives a plain grey brush instead of a pattern.
            return pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern);
        }
        case Mf::BrushStyle::Solid:
            break;
    }
    return QBrush(Ui::ToQColor(created.color));
}

QColor StockBrushColor(std::uint32_t stock) {
    static constexpr int kGreys[] = {255, 192, 128, 64, 0};
    // Numbers 0 to 4 index the table, so stock 2 gives (128, 128, 128); 5 and above give white.
    // The number is unsigned, so this one comparison bounds both ends.
    return stock < std::size(kGreys) ? QColor(kGreys[stock], kGreys[stock], kGreys[stock])
                                     : QColor(Qt::white);
}

Ui::TTextEncoding EncodingOf(std::uint8_t charset, const QString& face) {
    const auto asked = static_cast<Ui::TFontCharset>(charset);
    // Any charset other than Russian, Symbol or Default is decoded as Ansi.
    const Ui::TFontCharset known = asked == Ui::TFontCharset::Russian ||
                                           asked == Ui::TFontCharset::Symbol ||
                                           asked == Ui::TFontCharset::Default
                                       ? asked
                                       : Ui::TFontCharset::Ansi;
    // The second argument is false only for Symbol text in a face that does not draw symbol codes;
    // the face's symbol set is passed either way.
    return Ui::EncodingFor(known, known != Ui::TFontCharset::Symbol || Ui::DrawsSymbolCodes(face),
                           Ui::SymbolSetOf(face));
}

// For width 100, ascent 12 and descent 3, centred and bottom-aligned text gives (-50, -3).
QPointF TextOrigin(const Mf::SetTextAlign& align, double width, double ascent, double descent) {
    double x = 0;
    switch (align.horizontal) {
        case Mf::TextHorizontal::Center:
            x = -width / 2;
            break;
        case Mf::TextHorizontal::Right:
            x = -width;
            break;
        case Mf::TextHorizontal::Left:
            break;
    }
    // Top alignment is the default: the baseline sits one ascent below the reference point.
    double y = ascent;
    switch (align.vertical) {
        case Mf::TextVertical::Baseline:
            y = 0;
            break;
        case Mf::TextVertical::Bottom:
            y = -descent;
            break;
        case Mf::TextVertical::Top:
            break;
    }
    return QPointF(x, y);
}

QPainter::CompositionMode CompositionOf(Mf::RasterOp rop) {
    // Nine named operations map to eight Qt raster modes, SourceInvert and PatternInvert both
    // becoming XOR; every other value, plain copies included, paints with source-over.
    switch (rop) {
        case Mf::RasterOp::SourcePaint:
            return QPainter::RasterOp_SourceOrDestination;
        case Mf::RasterOp::SourceAnd:
            return QPainter::RasterOp_SourceAndDestination;
        case Mf::RasterOp::SourceInvert:
        case Mf::RasterOp::PatternInvert:
            return QPainter::RasterOp_SourceXorDestination;
        case Mf::RasterOp::SourceErase:
            return QPainter::RasterOp_SourceAndNotDestination;
        case Mf::RasterOp::NotSourceCopy:
            return QPainter::RasterOp_NotSource;
        case Mf::RasterOp::NotSourceErase:
            return QPainter::RasterOp_NotSourceAndNotDestination;
        case Mf::RasterOp::MergePaint:
            return QPainter::RasterOp_NotSourceOrDestination;
        case Mf::RasterOp::DestInvert:
            return QPainter::RasterOp_NotDestination;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace Pictures
