/*
 * Draws by playing the stored records, scaled into the destination rectangle.
 */
#include "pictures/MetafileGraphic.h"

#include "pictures/MetafilePlayer.h"

namespace Pictures {

void TMetafileGraphic::Draw(QPainter& painter, const QRect& dest) const {
    PlayMetafile(painter, metafile_, QRectF(dest));
}

}  // namespace Pictures
