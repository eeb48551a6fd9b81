#pragma once

#include <QRectF>

#include "pictures/codecs/Metafile.h"

class QPainter;

namespace Pictures {

// Plays a metafile's records through the painter, its picture frame scaled to fill dest, each
// axis on its own. Only what the records draw is painted, so what lies beneath shows through
// everywhere else; nothing is drawn outside dest. Records the player does not know are skipped,
// and no record can make it allocate without limit or loop: every list it draws comes from the
// record's own bytes, and the object table and the saved states are capped.
void PlayMetafile(QPainter& painter, const Codecs::Metafile& metafile, const QRectF& dest);

}  // namespace Pictures
