/*
 * Plays a decoded metafile onto a QPainter inside a destination rectangle. PlayMetafile builds a
 * Playback, which maps the file's frame onto that rectangle, then decodes each record into a
 * command and dispatches it by type to an operator() overload. The overloads share one drawing
 * state (mapping, pen, brush, font, colours, clip, current position), an object table, and a path
 * bracket that collects shapes instead of drawing them. A point goes from logical units through
 * the world transform, the page mapping and deviceToDest_ to the painter's device. Caps on saved
 * states, objects, path and clip size bound the work, and the peaks reached are returned as
 * counts.
 */
#include "pictures/MetafilePlayer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "pictures/MetafileStyles.h"
#include "pictures/codecs/MetafileCommand.h"
#include "ui/Colors.h"
#include "ui/FontResolver.h"
#include "ui/TBitmapGraphic.h"
#include "ui/TextDecoder.h"

namespace Pictures {
namespace {

namespace Mf = Codecs::Mf;

// The height a font of height 0 gets, in pixels of the picture at its own size.
constexpr double kDefaultFontPixels = 12;

QPointF PointOf(Mf::Point point) {
    return QPointF(point.x, point.y);
}

// Boxes of shapes are given by two corners, in either order.
QRectF BoxOf(const Mf::Rect& rect) {
    // Example: left 10, right 2 gives a box from x 2 with width 8.
    return QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized();
}

// Bitmap boxes are given by a corner and a size, which may be negative.
QRectF RectOf(const Mf::Box& box) {
    // Example: x 10 with width -4 gives the rectangle from x 6 to x 10.
    return QRectF(box.x, box.y, box.width, box.height).normalized();
}

// The font attributes a record selects; height is in logical units, with 0 meaning the default
// size, escapement is in tenths of a degree, and a weight of 0 leaves Qt's default weight.
struct Font {
    QString family = QStringLiteral("DejaVu Sans");
    double height = 0;
    double escapement = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Ui::TTextEncoding encoding = Ui::TTextEncoding::Cp1252;
};

// A slot of the object table: a pen, a brush, a font, or an object nothing draws with.
using GdiObject = std::variant<std::monostate, QPen, QBrush, Font>;

// Everything SaveDc copies and RestoreDc brings back whole, clip and mapping included. The default
// pen has width 0, a one-device-pixel line at any scale.
struct DcState {
    QPen pen = QPen(Qt::black, 0);
    QBrush brush = QBrush(Qt::white);
    Font font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool bkTransparent = false;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    Mf::SetTextAlign textAlign;
    Mf::MapMode mapMode = Mf::MapMode::Text;
    QPointF windowOrg{0, 0};
    QPointF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QPointF viewportExt{1, 1};
    QTransform world;
    QPointF position;
    // In the painter's device coordinates; none is the destination rectangle.
    std::optional<QPainterPath> clip;
    // Tells clips apart without comparing their outlines: every change makes a new one, and a
    // restored state brings its own back. Zero is the destination rectangle.
    std::uint64_t clipId = 0;
};

// The angle at which Qt's parametric arcs meet the ray from the box's centre through point,
// counter-clockwise with y growing downwards, as the radials of arcs are given.
double ArcAngle(const QRectF& box, QPointF point) {
    // Dividing by the half sides turns the ellipse into a unit circle, so the angle is the
    // parametric one Qt's arcTo expects rather than the geometric one. Example: box 0,0 to 200,100
    // and point (200,0): centre (100,50), x 1, y 1, so 45 degrees.
    const QPointF centre = box.center();
    const double x = (point.x() - centre.x()) / (box.width() / 2);
    const double y = (centre.y() - point.y()) / (box.height() / 2);
    return std::atan2(y, x) * 180 / M_PI;
}

// One playback of one file; it holds the painter and metafile by reference and lives only for one
// PlayMetafile call.
class Playback {
  public:
    Playback(QPainter& painter, const Codecs::Metafile& metafile, const QRectF& dest)
        : painter_(painter), metafile_(metafile) {
        destPath_.addRect(dest);
        // Example: a frame from 0 to 1000 into a destination 200 wide gives scaleX 0.2, and frame
        // x 0 lands on dest.left().
        const double frameWidth = metafile.frameRight - metafile.frameLeft;
        const double frameHeight = metafile.frameBottom - metafile.frameTop;
        const double scaleX = dest.width() / frameWidth;
        const double scaleY = dest.height() / frameHeight;
        deviceToDest_ = QTransform(scaleX, 0, 0, scaleY, dest.left() - metafile.frameLeft * scaleX,
                                   dest.top() - metafile.frameTop * scaleY);
        // A zero-sized frame gives an infinite scale and an empty destination a zero one; either
        // leaves valid_ false, and Play then draws nothing.
        valid_ = std::isfinite(scaleX) && std::isfinite(scaleY) && scaleX != 0 && scaleY != 0;
        // Example: a file 100 units high into a destination 200 high makes the default font 24
        // pixels.
        defaultFontPixels_ =
            kDefaultFontPixels * (metafile.height > 0 ? dest.height() / metafile.height : 1);
        // Both caps follow the destination's larger side, so a small drawing gets small limits.
        maxPenWidth_ = kMaxPenWidthFactor * std::max(dest.width(), dest.height());
        maxTextPixels_ = std::max(1.0, kMaxTextFactor * std::max(dest.width(), dest.height()));
        if (metafile.kind == Codecs::MetafileKind::Placeable) {
            // The logical space starts out as the bounding box, which fills the frame.
            state_.mapMode = Mf::MapMode::Anisotropic;
            // With window and viewport equal, Page maps logical units unchanged, so logical space
            // is the frame and deviceToDest_ alone fits it to the destination.
            state_.windowOrg = state_.viewportOrg = QPointF(metafile.frameLeft, metafile.frameTop);
            state_.windowExt = state_.viewportExt = QPointF(frameWidth, frameHeight);
        }
    }

    // Returns zero counts when invalid; records that decode to nothing are neither played nor
    // counted.
    MetafilePlayback Play() {
        if (!valid_) {
            return counts_;
        }
        // Saving and restoring around playback hands the caller its painter back with its own
        // transform, clip and composition mode.
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        for (const Codecs::MetafileRecord& record : metafile_.records) {
            std::optional<Mf::Command> command = Mf::DecodeRecord(metafile_, record);
            if (command) {
                ++counts_.recordsPlayed;
                // std::visit needs an operator() overload for every alternative of Mf::Command, or
                // this line does not compile.
                std::visit([this](auto& c) { (*this)(c); }, *command);
            }
        }
        painter_.restore();
        return counts_;
    }

    // Mapping.
    void operator()(Mf::SetWindowOrg& c) { state_.windowOrg = PointOf(c.origin); }
    void operator()(Mf::SetWindowExt& c) { state_.windowExt = PointOf(c.extent); }
    void operator()(Mf::SetViewportOrg& c) { state_.viewportOrg = PointOf(c.origin); }
    void operator()(Mf::SetViewportExt& c) { state_.viewportExt = PointOf(c.extent); }
    void operator()(Mf::OffsetWindowOrg& c) { state_.windowOrg += PointOf(c.offset); }
    void operator()(Mf::OffsetViewportOrg& c) { state_.viewportOrg += PointOf(c.offset); }
    void operator()(Mf::ScaleWindowExt& c) { Scale(state_.windowExt, c.numerator, c.denominator); }
    void operator()(Mf::ScaleViewportExt& c) {
        Scale(state_.viewportExt, c.numerator, c.denominator);
    }
    void operator()(Mf::SetMapMode& c) { state_.mapMode = c.mode; }
    void operator()(Mf::WorldTransform& c) {
        const auto& m = c.matrix;
        // The six values fill m11, m12, m21, m22, dx and dy in that order.
        const QTransform given(m[0], m[1], m[2], m[3], m[4], m[5]);
        switch (c.mode) {
            case Mf::TransformMode::Identity:
                state_.world = QTransform();
                break;
            case Mf::TransformMode::LeftMultiply:
                // Qt maps row vectors, so given * world applies the given matrix first and the old
                // world after it.
                state_.world = given * state_.world;
                break;
            case Mf::TransformMode::RightMultiply:
                state_.world = state_.world * given;
                break;
            case Mf::TransformMode::Set:
                state_.world = given;
                break;
        }
    }

    // States.
    void operator()(Mf::SaveDc&) {
        // A save beyond kMaxSavedStates is dropped, so a later relative restore finds an older
        // state.
        if (saved_.size() < kMaxSavedStates) {
            saved_.push_back(state_);
            counts_.savedStates = std::max(counts_.savedStates, saved_.size());
        }
    }
    void operator()(Mf::RestoreDc& c) {
        // Negative counts back from the newest save, positive is one-based from the oldest.
        // Example with 3 saved: -1 gives index 2, 1 gives index 0; 0 or an out-of-range value is
        // ignored.
        const std::int64_t index = c.which < 0 ? static_cast<std::int64_t>(saved_.size()) + c.which
                                               : std::int64_t{c.which} - 1;
        if (index < 0 || index >= static_cast<std::int64_t>(saved_.size())) {
            return;
        }
        state_ = saved_[static_cast<std::size_t>(index)];
        // The restored state and every newer one leave the stack.
        saved_.resize(static_cast<std::size_t>(index));
    }

    // Objects.
    void operator()(Mf::CreatePen& c) { Store(c.slot, PenOf(c)); }
    void operator()(Mf::CreateBrush& c) { Store(c.slot, BrushOf(c)); }
    void operator()(Mf::CreateFont& c) { Store(c.slot, FontOf(c)); }
    void operator()(Mf::CreateOther& c) { Store(c.slot, std::monostate{}); }
    void operator()(Mf::SelectObject& c) {
        // The stock bit only means a stock object in enhanced files; in others the whole index
        // selects a table slot.
        if ((c.index & Mf::kStockObject) != 0 && metafile_.kind == Codecs::MetafileKind::Enhanced) {
            SelectStock(c.index & ~Mf::kStockObject);
            return;
        }
        // A missing or deleted slot is ignored, and a slot holding no pen, brush or font changes
        // nothing.
        if (c.index >= objects_.size() || !objects_[c.index]) {
            return;
        }
        const GdiObject& object = *objects_[c.index];
        if (const auto* pen = std::get_if<QPen>(&object)) {
            state_.pen = *pen;
        } else if (const auto* brush = std::get_if<QBrush>(&object)) {
            state_.brush = *brush;
        } else if (const auto* font = std::get_if<Font>(&object)) {
            state_.font = *font;
        }
    }
    void operator()(Mf::DeleteObject& c) {
        // The state keeps its own copy, so deleting the object in use leaves it in use. The freed
        // index is handed out again by Store.
        if (c.index < objects_.size() && objects_[c.index]) {
            objects_[c.index].reset();
            freeSlots_.insert(c.index);
        }
    }

    // Attributes.
    void operator()(Mf::SetTextColor& c) { state_.textColor = Ui::ToQColor(c.color); }
    void operator()(Mf::SetBkColor& c) { state_.bkColor = Ui::ToQColor(c.color); }
    void operator()(Mf::SetBkMode& c) { state_.bkTransparent = c.mode == Mf::kTransparent; }
    void operator()(Mf::SetPolyFillMode& c) {
        state_.fillRule = c.mode == Mf::kWinding ? Qt::WindingFill : Qt::OddEvenFill;
    }
    void operator()(Mf::SetTextAlign& c) { state_.textAlign = c; }

    // Lines and shapes.
    void operator()(Mf::MoveTo& c) {
        // The position moves even when a full path refuses the new subpath.
        state_.position = PointOf(c.point);
        if (inPath_ && PathHasRoomFor(1)) {
            path_.moveTo(state_.position);
            CountPath();
        }
    }
    void operator()(Mf::LineTo& c) {
        QPainterPath line;
        line.moveTo(state_.position);
        // The line starts at the old position, so the position is only moved once the line holds
        // it.
        line.lineTo(PointOf(c.point));
        state_.position = PointOf(c.point);
        Open(line);
    }
    void operator()(Mf::Poly& c) {
        if (c.points.empty()) {
            return;
        }
        QPainterPath path;
        // The To kinds start at the current position and use every point; the others take their
        // first point as the start.
        const bool continues =
            c.kind == Mf::PolyKind::PolylineTo || c.kind == Mf::PolyKind::PolyBezierTo;
        std::size_t next = 0;
        if (continues) {
            path.moveTo(state_.position);
        } else {
            path.moveTo(PointOf(c.points[next++]));
        }
        const bool bezier =
            c.kind == Mf::PolyKind::PolyBezier || c.kind == Mf::PolyKind::PolyBezierTo;
        if (bezier) {
            // Each curve uses three points; leftovers are dropped. Example: PolyBezier with 8
            // points draws curves from points 1-3 and 4-6, and point 7 is ignored.
            for (; next + 3 <= c.points.size(); next += 3) {
                path.cubicTo(PointOf(c.points[next]), PointOf(c.points[next + 1]),
                             PointOf(c.points[next + 2]));
            }
        } else {
            for (; next < c.points.size(); ++next) {
                path.lineTo(PointOf(c.points[next]));
            }
        }
        if (continues) {
            // Only the To kinds move the position, to the path's last point.
            state_.position = path.currentPosition();
        }
        if (c.kind == Mf::PolyKind::Polygon) {
            path.closeSubpath();
            Closed(path);
        } else {
            Open(path);
        }
    }
    void operator()(Mf::PolyPoly& c) {
        QPainterPath path;
        // All polygons go into one path, so the fill rule decides how their overlaps fill; empty
        // ones are skipped.
        for (const std::vector<Mf::Point>& points : c.polygons) {
            if (points.empty()) {
                continue;
            }
            path.moveTo(PointOf(points[0]));
            for (std::size_t i = 1; i < points.size(); ++i) {
                path.lineTo(PointOf(points[i]));
            }
            if (c.closed) {
                path.closeSubpath();
            }
        }
        if (c.closed) {
            Closed(path);
        } else {
            Open(path);
        }
    }
    void operator()(Mf::Shape& c) {
        const QRectF box = BoxOf(c.box);
        QPainterPath path;
        switch (c.kind) {
            case Mf::ShapeKind::Rectangle:
                path.addRect(box);
                break;
            case Mf::ShapeKind::RoundRect:
                // The corner gives the rounding ellipse's size, halved here into radii.
                path.addRoundedRect(box, std::abs(c.corner.x / 2.0), std::abs(c.corner.y / 2.0));
                break;
            case Mf::ShapeKind::Ellipse:
                path.addEllipse(box);
                break;
            case Mf::ShapeKind::Arc:
            case Mf::ShapeKind::Pie:
            case Mf::ShapeKind::Chord: {
                if (box.width() == 0 || box.height() == 0) {
                    return;
                }
                const double start = ArcAngle(box, PointOf(c.start));
                // Counter-clockwise from start to end, within 0 to 360. Example: start 90 and end
                // 0 give fmod(270, 360) = 270.
                double sweep = std::fmod(ArcAngle(box, PointOf(c.end)) - start + 360, 360);
                if (sweep <= 0) {
                    sweep = 360;  // radials that meet draw the whole ellipse
                }
                if (c.kind == Mf::ShapeKind::Pie) {
                    path.moveTo(box.center());
                    // arcTo joins the centre to the arc's start with a line, giving the pie's
                    // first edge.
                    path.arcTo(box, start, sweep);
                } else {
                    // A chord starts on the arc itself; closeSubpath below then joins the arc's
                    // two ends.
                    path.arcMoveTo(box, start);
                    path.arcTo(box, start, sweep);
                }
                if (c.kind == Mf::ShapeKind::Arc) {
                    // An arc is a line only, never filled.
                    Open(path);
                    return;
                }
                path.closeSubpath();
                break;
            }
        }
        Closed(path);
    }

    // Paths.
    void operator()(Mf::PathCommand& c) {
        switch (c.op) {
            case Mf::PathOp::Begin:
                inPath_ = true;
                path_ = QPainterPath();
                // A path begins at the current position, so a first LineTo inside it starts there.
                path_.moveTo(state_.position);
                break;
            case Mf::PathOp::End:
                // Ending the bracket keeps the path, for a later fill, stroke or clip.
                inPath_ = false;
                break;
            case Mf::PathOp::CloseFigure:
                if (PathHasRoomFor(1)) {
                    path_.closeSubpath();
                    CountPath();
                }
                break;
            case Mf::PathOp::Abort:
                inPath_ = false;
                path_ = QPainterPath();
                break;
            case Mf::PathOp::Fill:
                DrawPath(true, false);
                break;
            case Mf::PathOp::Stroke:
                DrawPath(false, true);
                break;
            case Mf::PathOp::StrokeAndFill:
                DrawPath(true, true);
                break;
            case Mf::PathOp::SelectClip:
                // A path over kMaxClipElements leaves the clip unchanged; either way the path is
                // used up.
                if (static_cast<std::size_t>(path_.elementCount()) <= kMaxClipElements) {
                    // The path is mapped to device coordinates with the mapping of this moment, so
                    // later mapping changes do not move the clip.
                    CombineClip(Total().map(path_), false);
                }
                path_ = QPainterPath();
                break;
        }
    }

    // Clipping.
    void operator()(Mf::ClipRect& c) {
        QPainterPath rect;
        rect.addRect(BoxOf(c.rect));
        // Mapped to the device now, like a path clip, so a later mapping change leaves it where it
        // was.
        CombineClip(Total().map(rect), c.exclude);
    }
    void operator()(Mf::ResetClip&) {
        // Id 0 tells PrepareClip to put the destination rectangle back if the painter has another
        // clip.
        state_.clip.reset();
        state_.clipId = 0;
    }

    // Text.
    void operator()(Mf::Text& c) { DrawText(c); }

    // Bitmaps and fills.
    void operator()(Mf::Bitmap& c) {
        Codecs::RgbaImage& pixels = c.image;
        // The pixels are moved out of the command; it is not used again.
        QImage image =
            Ui::ImageFromPixels(pixels.width, pixels.height, std::move(pixels.pixels), true);
        if (image.isNull() || c.rop == Mf::RasterOp::Destination) {
            return;
        }
        bool mirrorX = c.dest.width < 0;
        bool mirrorY = c.dest.height < 0;
        QRectF target = RectOf(c.dest);
        QRectF source = RectOf(c.source);
        QTransform mapping = Total();
        // Qt's raster engine scales an image through a mapping that mirrors it by stepping
        // through the source from its far edge, and for targets of a pixel or so starts outside
        // the image's rows. The mirroring is done here instead, and the image drawn into its box
        // on the device, so that the engine only ever scales forwards.
        if (mapping.type() <= QTransform::TxScale) {
            // Flips of the mapping and of the box cancel each other: a negative box width under a
            // negative x scale draws unmirrored.
            mirrorX = mirrorX != (mapping.m11() < 0);
            mirrorY = mirrorY != (mapping.m22() < 0);
            target = mapping.mapRect(target);
            // The target is already in device pixels, so the painter draws with no transform at
            // all. Rotated or sheared mappings keep theirs and skip this.
            mapping.reset();
        }
        if (mirrorX || mirrorY) {
            // The source box picks the pixels before they are mirrored.
            image = image.mirrored(mirrorX, mirrorY);
            if (mirrorX) {
                // Example: image 100 wide, source from 10 to 30 becomes 70 to 90 in the mirrored
                // image.
                source.moveLeft(image.width() - source.right());
            }
            if (mirrorY) {
                source.moveTop(image.height() - source.bottom());
            }
        }
        // PrepareClip resets the painter's transform, so it comes before setTransform here and in
        // every painting operation.
        PrepareClip();
        painter_.setTransform(mapping);
        painter_.setCompositionMode(CompositionOf(c.rop));
        ++counts_.paintOperations;
        painter_.drawImage(target, image, source);
        // Set back so later fills and strokes paint normally.
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    void operator()(Mf::PatBlt& c) {
        QBrush brush = state_.brush;
        switch (c.rop) {
            // These take the current brush; Blackness and Whiteness replace it with a plain black
            // or white one.
            case Mf::RasterOp::PatternCopy:
            case Mf::RasterOp::PatternInvert:
            case Mf::RasterOp::DestInvert:
                break;
            case Mf::RasterOp::Blackness:
                brush = QBrush(Qt::black);
                break;
            case Mf::RasterOp::Whiteness:
                brush = QBrush(Qt::white);
                break;
            default:
                return;  // the operations that use no pattern leave the picture as it is
        }
        PrepareClip();
        painter_.setTransform(Total());
        painter_.setCompositionMode(CompositionOf(c.rop));
        ++counts_.paintOperations;
        painter_.fillRect(RectOf(c.dest), brush);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    void operator()(Mf::SetPixel& c) {
        // One device pixel whatever the scale. Example: a point mapped to (3.7, 2.2) fills the
        // pixel at (3, 2).
        const QPointF at = Total().map(PointOf(c.point));
        PrepareClip();
        painter_.resetTransform();
        ++counts_.paintOperations;
        painter_.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1),
                          Ui::ToQColor(c.color));
    }

    void operator()(Mf::EndOfFile&) {}

  private:
    static void Scale(QPointF& extent, Mf::Point numerator, Mf::Point denominator) {
        // A zero denominator leaves that axis as it was. Example: extent 100 scaled by 3/2 becomes
        // 150.
        if (denominator.x != 0) {
            extent.setX(extent.x() * numerator.x / denominator.x);
        }
        if (denominator.y != 0) {
            extent.setY(extent.y() * numerator.y / denominator.y);
        }
    }

    // Logical units to the playback's device units.
    QTransform Page() const {
        // In the fixed modes the y scale is negative because their y grows upwards. Example: 4
        // device units per mm in LoMetric gives 0.4 and -0.4 per unit.
        double scaleX = 1;
        double scaleY = 1;
        const double perMmX = metafile_.deviceUnitsPerMmX;
        const double perMmY = metafile_.deviceUnitsPerMmY;
        // A zero window extent gives ratio 1 instead of dividing by zero.
        const auto ratio = [](double viewport, double window) {
            return window == 0 ? 1 : viewport / window;
        };
        switch (state_.mapMode) {
            case Mf::MapMode::Text:
                break;
            case Mf::MapMode::LoMetric:
                scaleX = perMmX * 0.1, scaleY = -perMmY * 0.1;
                break;
            case Mf::MapMode::HiMetric:
                scaleX = perMmX * 0.01, scaleY = -perMmY * 0.01;
                break;
            case Mf::MapMode::LoEnglish:
                scaleX = perMmX * 0.254, scaleY = -perMmY * 0.254;
                break;
            case Mf::MapMode::HiEnglish:
                scaleX = perMmX * 0.0254, scaleY = -perMmY * 0.0254;
                break;
            case Mf::MapMode::Twips:
                scaleX = perMmX * 25.4 / 1440, scaleY = -perMmY * 25.4 / 1440;
                break;
            case Mf::MapMode::Anisotropic:
            case Mf::MapMode::Isotropic:
                scaleX = ratio(state_.viewportExt.x(), state_.windowExt.x());
                scaleY = ratio(state_.viewportExt.y(), state_.windowExt.y());
                if (state_.mapMode == Mf::MapMode::Isotropic) {
                    // Isotropic keeps both axes equal, at the smaller size with each sign kept.
                    // Example: ratios 2 and -1 become 1 and -1.
                    const double scale = std::min(std::abs(scaleX), std::abs(scaleY));
                    scaleX = std::copysign(scale, scaleX);
                    scaleY = std::copysign(scale, scaleY);
                }
                break;
        }
        // The offsets make the window origin land on the viewport origin; the fixed modes use the
        // origins too.
        return QTransform(scaleX, 0, 0, scaleY,
                          state_.viewportOrg.x() - state_.windowOrg.x() * scaleX,
                          state_.viewportOrg.y() - state_.windowOrg.y() * scaleY);
    }

    // The world transform comes first, then the page mapping, then the fit to the destination.
    QTransform Total() const { return state_.world * Page() * deviceToDest_; }

    // Without its own clip the state is clipped to the destination rectangle, so nothing is drawn
    // outside it.
    QPainterPath ClipBase() const { return state_.clip ? *state_.clip : destPath_; }

    // Cuts the shape out of the clip or narrows the clip to it, both in device coordinates,
    // unless the caps on clip changes and their work have been reached; a result whose outline
    // is longer than the cap is not kept.
    void CombineClip(const QPainterPath& shape, bool exclude) {
        const QPainterPath base = ClipBase();
        // The work is charged from the inputs before the combining, so the caps stop a file from
        // paying for a costly operation at all.
        const auto work = static_cast<std::size_t>(base.elementCount() + shape.elementCount());
        if (counts_.clipChanges >= kMaxClipChanges || counts_.clipWork + work > kMaxClipWork) {
            return;
        }
        ++counts_.clipChanges;
        counts_.clipWork += work;
        QPainterPath clip = exclude ? base.subtracted(shape) : base.intersected(shape);
        // A result over the cap is thrown away, but the change and its work stay counted.
        if (static_cast<std::size_t>(clip.elementCount()) > kMaxClipElements) {
            return;
        }
        counts_.clipElements =
            std::max(counts_.clipElements, static_cast<std::size_t>(clip.elementCount()));
        state_.clip = std::move(clip);
        // Every kept clip gets a new id, never reused, so PrepareClip sees it as changed.
        state_.clipId = ++lastClipId_;
    }

    // Hands the state's clip to the painter before something is painted, when it differs from
    // the one the painter has. Turning an outline into the painter's clip costs about as much as
    // filling it, so a file that keeps changing, saving and restoring its clip without painting
    // costs nothing for it, and one that paints at most once a painting.
    void PrepareClip() {
        // appliedClipId_ is empty at first, so the first painting always sets a clip.
        if (appliedClipId_ == state_.clipId) {
            return;
        }
        ++counts_.clipApplications;
        // The clip is in device coordinates, so it is set under no transform.
        painter_.resetTransform();
        painter_.setClipPath(ClipBase());
        appliedClipId_ = state_.clipId;
    }

    void Store(const Mf::Slot& slot, GdiObject object) {
        std::size_t index = 0;
        if (slot) {
            // A slot given by the record is used as it is, growing the table, unless it lies
            // beyond kMaxMetafileObjects.
            if (*slot >= kMaxMetafileObjects) {
                return;
            }
            index = *slot;
            if (index >= objects_.size()) {
                objects_.resize(index + 1);
            }
        } else if (!freeSlots_.empty()) {
            // Without a given slot the lowest freed index comes first, then a new one at the end;
            // with the table full the object is dropped.
            index = *freeSlots_.begin();
            freeSlots_.erase(freeSlots_.begin());
        } else if (objects_.size() < kMaxMetafileObjects) {
            index = objects_.size();
            objects_.emplace_back();
        } else {
            return;
        }
        objects_[index] = std::move(object);
        counts_.objectSlots = std::max(counts_.objectSlots, objects_.size());
    }

    void SelectStock(std::uint32_t stock) {
        constexpr std::uint32_t kWhitePen = 6;
        constexpr std::uint32_t kBlackPen = 7;
        constexpr std::uint32_t kNullPen = 8;
        constexpr std::uint32_t kNullBrush = 5;
        constexpr std::uint32_t kFirstFont = 10;
        constexpr std::uint32_t kLastFont = 17;
        // The stock indices of brushes lie below kNullBrush, their colours given by
        // StockBrushColor; each stock font brings back the default Font, and any other index
        // changes nothing.
        if (stock == kNullBrush) {
            state_.brush = QBrush(Qt::NoBrush);
        } else if (stock < kNullBrush) {
            state_.brush = QBrush(StockBrushColor(stock));
        } else if (stock == kWhitePen || stock == kBlackPen) {
            state_.pen = QPen(stock == kWhitePen ? Qt::white : Qt::black, 0);
        } else if (stock == kNullPen) {
            state_.pen = QPen(Qt::NoPen);
        } else if (stock >= kFirstFont && stock <= kLastFont) {
            state_.font = Font();
        }
    }

    Font FontOf(const Mf::CreateFont& created) {
        Font font;
        // A byte face is decoded as Cp1252; otherwise the face is taken as UTF-16.
        const QString face = created.faceBytes.empty()
                                 ? QString::fromUtf16(created.face.data(),
                                                      static_cast<qsizetype>(created.face.size()))
                                 : Ui::DecodeText(created.faceBytes, Ui::TTextEncoding::Cp1252);
        font.family = Family(face);
        font.height = created.height;
        font.escapement = created.escapement;
        font.weight = created.weight;
        font.italic = created.italic;
        font.underline = created.underline;
        font.strikeOut = created.strikeOut;
        // The encoding decodes later non-Unicode text drawn with this font.
        font.encoding = EncodingOf(created.charset, face);
        return font;
    }

    // The face asked for when it is installed, else its free stand-in.
    QString Family(const QString& face) {
        // Each face name asks the font database once per playback; an empty face always goes to
        // the substitute.
        const auto known = families_.find(face);
        if (known != families_.end()) {
            return known->second;
        }
        const QString family =
            !face.isEmpty() && QFontDatabase::hasFamily(face) ? face : Ui::SubstituteFamily(face);
        families_.emplace(face, family);
        return family;
    }

    QPen DevicePen(const QTransform& total) {
        QPen pen = state_.pen;
        // The square root of the determinant is the mean scale of the two axes. Example: x scaled
        // by 2 and y by 8 gives determinant 16 and scale 4.
        const double scale = std::sqrt(std::abs(total.determinant()));
        // The cap is in device pixels. Example: width 10 at scale 4 is 40 pixels; with a cap of 30
        // the width becomes 7.5.
        if (pen.widthF() * scale > maxPenWidth_) {
            pen.setWidthF(maxPenWidth_ / scale);
        }
        counts_.widestPen = std::max(counts_.widestPen, pen.widthF() * scale);
        return pen;
    }

    void Draw(QPainterPath path, bool fill, bool stroke) {
        // A null brush or pen leaves out that part, and with neither nothing is painted and the
        // clip is not set.
        fill = fill && state_.brush.style() != Qt::NoBrush;
        stroke = stroke && state_.pen.style() != Qt::NoPen;
        if (!fill && !stroke) {
            return;
        }
        path.setFillRule(state_.fillRule);
        PrepareClip();
        const QTransform total = Total();
        painter_.setTransform(total);
        if (fill) {
            const Qt::BrushStyle style = state_.brush.style();
            // A hatched brush on an opaque background first fills with the background colour,
            // which then shows between the hatch lines.
            if (!state_.bkTransparent && style >= Qt::HorPattern && style <= Qt::DiagCrossPattern) {
                ++counts_.paintOperations;
                painter_.fillPath(path, state_.bkColor);
            }
            ++counts_.paintOperations;
            painter_.fillPath(path, state_.brush);
        }
        if (stroke) {
            // The stroke comes after the fill so the outline lies on top of it.
            const QPen pen = DevicePen(total);
            ++counts_.paintOperations;
            painter_.strokePath(path, pen);
        }
    }

    // Inside a path bracket shapes become part of the path instead of being drawn, as long as
    // the path has room for them.
    void Open(const QPainterPath& path) {
        if (inPath_) {
            if (PathHasRoomFor(path.elementCount())) {
                // An open shape joins the current figure, connectPath adding a line from its end;
                // a closed one is added as its own figure.
                path_.connectPath(path);
                CountPath();
            }
            return;
        }
        Draw(path, false, true);
    }
    void Closed(const QPainterPath& path) {
        if (inPath_) {
            if (PathHasRoomFor(path.elementCount())) {
                path_.addPath(path);
                CountPath();
            }
            return;
        }
        Draw(path, true, true);
    }

    // Whether the path can take more elements, and the one that joining them may add.
    bool PathHasRoomFor(qsizetype more) const {
        // Strictly below the cap, which keeps room for the element that joining may add.
        return static_cast<std::size_t>(path_.elementCount() + more) < kMaxPathElements;
    }
    void CountPath() {
        counts_.pathElements =
            std::max(counts_.pathElements, static_cast<std::size_t>(path_.elementCount()));
    }

    void DrawPath(bool fill, bool stroke) {
        // The bracket ends and the path is used up even when nothing is painted.
        inPath_ = false;
        Draw(path_, fill, stroke);
        path_ = QPainterPath();
    }

    QString TextOf(const Mf::Text& text) const {
        if (text.unicode) {
            return QString::fromUtf16(text.wide.data(), static_cast<qsizetype>(text.wide.size()));
        }
        return Ui::DecodeText(text.bytes, state_.font.encoding);
    }

    void DrawText(const Mf::Text& text) {
        const QTransform total = Total();
        // The opaque option fills the text's rectangle with the background colour before the text
        // is drawn.
        if ((text.options & Mf::kTextOpaque) != 0) {
            PrepareClip();
            painter_.setTransform(total);
            ++counts_.paintOperations;
            painter_.fillRect(BoxOf(text.rect), state_.bkColor);
        }
        const QString string = TextOf(text);
        // unitX and unitY are how long one logical unit becomes on the device along each axis.
        const double unitX = std::hypot(total.m11(), total.m12());
        const double unitY = std::hypot(total.m21(), total.m22());
        const Font& font = state_.font;
        // A negative height is the character height without leading, so only its size counts.
        double pixels = font.height == 0 ? defaultFontPixels_ : std::abs(font.height) * unitY;
        // The negated test also stops a NaN size, and text under half a pixel is not drawn.
        if (string.isEmpty() || !(pixels >= 0.5) || !std::isfinite(unitX) || unitY == 0) {
            return;
        }
        QFont qfont(font.family);
        qfont.setPixelSize(static_cast<int>(std::lround(std::min(pixels, maxTextPixels_))));
        if (font.height > 0) {
            // A positive height is the character cell's, leading included.
            const double cell = QFontMetricsF(qfont).height();
            // The cell measured at the asked size is scaled back to it. Example: asked 20 pixels,
            // the font's cell is 24, so the size becomes 20 × 20 / 24, about 16.7, rounded to 17.
            pixels = pixels * pixels / cell;
            qfont.setPixelSize(
                std::max(1, static_cast<int>(std::lround(std::min(pixels, maxTextPixels_)))));
        }
        if (font.weight > 0) {
            // Weights are clamped into Qt's range of 100 to 900.
            qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
        }
        qfont.setItalic(font.italic);
        qfont.setUnderline(font.underline);
        qfont.setStrikeOut(font.strikeOut);
        counts_.largestText = std::max(counts_.largestText, static_cast<double>(qfont.pixelSize()));
        const QFontMetricsF metrics(qfont);
        const double width = metrics.horizontalAdvance(string);
        const bool updateCp = state_.textAlign.updatePosition;
        // With position updating the text starts at the current position and its own reference
        // point is ignored.
        const QPointF at = total.map(updateCp ? state_.position : PointOf(text.reference));
        // TextOrigin's result is where the baseline starts relative to the reference point, for
        // the given alignment, width, ascent and descent.
        const QPointF origin =
            TextOrigin(state_.textAlign, width, metrics.ascent(), metrics.descent());
        const double x = origin.x();
        const double y = origin.y();

        PrepareClip();
        // Saved so the clipping rectangle and placement below do not outlast this text; the clip
        // PrepareClip set comes back with the restore, so appliedClipId_ stays true.
        painter_.save();
        if ((text.options & Mf::kTextClipped) != 0) {
            painter_.setTransform(total);
            // The rectangle is in logical coordinates, so it is intersected under the full
            // mapping.
            painter_.setClipRect(BoxOf(text.rect), Qt::IntersectClip);
        }
        QTransform placement;
        placement.translate(at.x(), at.y());
        // Escapement is in tenths of a degree counter-clockwise, and y grows downwards, hence the
        // sign. Example: 900 turns the text to read upwards.
        placement.rotate(-font.escapement / 10.0);
        // Text follows a stretched picture's proportions, but never its mirroring.
        placement.scale(unitX / unitY, 1);
        painter_.setTransform(placement);
        if (!state_.bkTransparent) {
            ++counts_.paintOperations;
            painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()),
                              state_.bkColor);
        }
        painter_.setFont(qfont);
        painter_.setPen(state_.textColor);
        ++counts_.paintOperations;
        painter_.drawText(QPointF(x, y), string);
        painter_.restore();
        // The position moves to the text's end on the baseline, mapped back to logical units; a
        // mapping with no inverse leaves it where it was.
        if (updateCp) {
            bool invertible = false;
            const QTransform back = total.inverted(&invertible);
            if (invertible) {
                state_.position = back.map(placement.map(QPointF(x + width, 0)));
            }
        }
    }

    QPainter& painter_;
    const Codecs::Metafile& metafile_;
    // The destination rectangle as a path, the clip whenever the state has none of its own.
    QPainterPath destPath_;
    QTransform deviceToDest_;
    bool valid_ = false;
    double defaultFontPixels_ = kDefaultFontPixels;
    double maxPenWidth_ = 0;
    double maxTextPixels_ = 1;
    DcState state_;
    std::vector<DcState> saved_;
    // An empty slot is one never filled or deleted since.
    std::vector<std::optional<GdiObject>> objects_;
    std::set<std::size_t> freeSlots_;
    // Found families per face name, so the font database is asked once per face.
    std::map<QString, QString> families_;
    bool inPath_ = false;
    QPainterPath path_;
    std::uint64_t lastClipId_ = 0;
    // The clip the painter has; none at first.
    std::optional<std::uint64_t> appliedClipId_;
    MetafilePlayback counts_;
};

}  // namespace

// A new Playback per call, so no state is carried from one drawing to the next.
MetafilePlayback PlayMetafile(QPainter& painter, const Codecs::Metafile& metafile,
                              const QRectF& dest) {
    return Playback(painter, metafile, dest).Play();
}

}  // namespace Pictures
