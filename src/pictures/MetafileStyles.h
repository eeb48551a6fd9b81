#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QString>
#include <cstdint>

#include "pictures/codecs/MetafileCommand.h"
#include "ui/TextDecoder.h"

// How the drawing attributes that metafile records name become Qt's. Each is a pure function of
// the record's values, kept apart from the player so that the mapping can be checked on its own.
namespace Pictures {

// Only one-pixel and geometric pens are dashed, as on the system that wrote the files; wider
// plain pens draw solid whatever their style. The width is the record's, in logical units.
Qt::PenStyle PenStyleOf(Codecs::Mf::PenStyle style, std::int32_t width, bool geometric);
Qt::PenCapStyle CapStyleOf(Codecs::Mf::PenEndCap cap);
Qt::PenJoinStyle JoinStyleOf(Codecs::Mf::PenJoin join);
QPen PenOf(const Codecs::Mf::CreatePen& created);

Qt::BrushStyle HatchOf(Codecs::Mf::HatchStyle hatch);
// Takes the pattern's pixels over. A pattern that could not be read paints grey, as the middle of
// any pattern would.
QBrush BrushOf(Codecs::Mf::CreateBrush& created);
// The brushes an enhanced metafile selects by number without creating them: white, light grey,
// grey, dark grey, black, in that order; other numbers are not brushes and give white.
QColor StockBrushColor(std::uint32_t stock);

// How text in a font of the record's character set and face is decoded, as the disc's labels
// decode it: the default set is the disc's own code page. The face is taken as found, as a
// metafile's text is drawn in whatever face stands in for the one it names; symbol text keeps
// its own code points only where a face draws them, and is otherwise drawn from Unicode.
Ui::TTextEncoding EncodingOf(std::uint8_t charset, const QString& face);

// Where the start of the text's baseline lies from the reference point, for text of the given
// width and metrics.
QPointF TextOrigin(const Codecs::Mf::SetTextAlign& align, double width, double ascent,
                   double descent);

// The raster operations that have a counterpart among Qt's composition modes get it; the others
// copy the source.
QPainter::CompositionMode CompositionOf(Codecs::Mf::RasterOp rop);

}  // namespace Pictures
