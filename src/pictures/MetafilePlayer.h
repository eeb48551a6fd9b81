#pragma once

#include <QRectF>
#include <cstddef>

#include "pictures/codecs/Metafile.h"

class QPainter;

namespace Pictures {

// The player's caps, which keep what a file can make it hold and do within what any disc picture
// needs. A Windows metafile addresses at most 65535 objects; enhanced ones could name any slot,
// which the object table must not grow to.
inline constexpr std::size_t kMaxMetafileObjects = 65536;
inline constexpr std::size_t kMaxSavedStates = 1024;
// Clip shapes are combined exactly, at a cost that grows with their outlines: a file keeps the
// clip it had once it has changed it kMaxClipChanges times, once the outlines combined add up to
// kMaxClipWork elements, and whenever a change would leave an outline of more than
// kMaxClipElements. A rectangle is five elements, so rectangular clips reach the count first.
inline constexpr std::size_t kMaxClipElements = 1024;
inline constexpr std::size_t kMaxClipChanges = 65536;
inline constexpr std::size_t kMaxClipWork = std::size_t{1} << 20;
// A path bracket gathers the shapes of many records into one path, which could otherwise grow
// many times larger than the file; shapes that would take it past this many elements are left
// out of it.
inline constexpr std::size_t kMaxPathElements = std::size_t{1} << 20;
// A pen wider than this many times the destination's larger side covers it anyway.
inline constexpr double kMaxPenWidthFactor = 4;
// Text taller than this many times the destination's larger side is drawn at that size: a larger
// glyph shows nothing more.
inline constexpr double kMaxTextFactor = 2;

// What one playing did, counted by the player as it went, so that a test or a fuzzer can see
// that a file's demands stayed within the caps.
struct MetafilePlayback {
    // Records that decoded to a command, each carried out once.
    std::size_t recordsPlayed = 0;
    // Fills, strokes, texts, bitmaps and pixels handed to the painter.
    std::size_t paintOperations = 0;
    // Clips combined with a record's shape, whether the result was kept or not, and the elements
    // of the outlines combined.
    std::size_t clipChanges = 0;
    std::size_t clipWork = 0;
    // Clips handed to the painter.
    std::size_t clipApplications = 0;
    // The most slots the object table held, the most states saved at once, and the most elements
    // of a clip kept.
    std::size_t objectSlots = 0;
    std::size_t savedStates = 0;
    std::size_t clipElements = 0;
    // The most elements a path bracket gathered.
    std::size_t pathElements = 0;
    // The widest pen stroked and the largest text drawn, in the painter's pixels.
    double widestPen = 0;
    double largestText = 0;
};

// Plays a metafile's records through the painter, its picture frame scaled to fill dest, each
// axis on its own. Only what the records draw is painted, so what lies beneath shows through
// everywhere else; nothing is drawn outside dest. Records the player does not know are skipped,
// and no record can make it allocate without limit or loop: every list it draws comes from the
// record's own bytes, and the caps above hold whatever the records ask for.
MetafilePlayback PlayMetafile(QPainter& painter, const Codecs::Metafile& metafile,
                              const QRectF& dest);

}  // namespace Pictures
