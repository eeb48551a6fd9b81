// Reads arbitrary bytes as a metafile and plays it into an offscreen image through Qt, as the
// program draws a disc's metafile, so that the player's limits meet what a damaged or hostile
// file may ask for. Besides the sanitizers' findings it stops on a broken promise of the player:
// a pixel painted outside the destination, or counts of the playback beyond the player's caps.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/MetafilePlayer.h"
#include "pictures/codecs/Metafile.h"

namespace {

// The canvas leaves a margin around the largest destination, where nothing may ever be drawn.
constexpr int kCanvasSide = 192;
constexpr int kMargin = 16;
constexpr int kLargestDestination = kCanvasSide - 2 * kMargin;
constexpr QRgb kUntouched = 0xFF336699;

QImage* canvas = nullptr;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void CheckCounts(const Pictures::MetafilePlayback& counts, const Codecs::Metafile& metafile,
                 const QRect& dest) {
    const double side = std::max(dest.width(), dest.height());
    Check(counts.recordsPlayed <= metafile.records.size());
    // No record paints more than three times: a shape's background, fill and outline, or a
    // text's box, background and characters.
    Check(counts.paintOperations <= 3 * counts.recordsPlayed);
    Check(counts.objectSlots <= Pictures::kMaxMetafileObjects);
    Check(counts.savedStates <= Pictures::kMaxSavedStates);
    Check(counts.clipChanges <= Pictures::kMaxClipChanges);
    Check(counts.clipWork <= Pictures::kMaxClipWork);
    Check(counts.clipElements <= Pictures::kMaxClipElements);
    Check(counts.clipApplications <= counts.paintOperations);
    Check(counts.pathElements <= Pictures::kMaxPathElements);
    // The pen's width is narrowed in logical units and measured again in pixels, which may round.
    Check(counts.widestPen <= Pictures::kMaxPenWidthFactor * side * (1 + 1e-9));
    Check(counts.largestText <= Pictures::kMaxTextFactor * side);
}

void CheckMargin(const QImage& image, const QRect& dest) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            Check(dest.contains(x, y) || row[x] == kUntouched);
        }
    }
}

}  // namespace

// Fontconfig, which Qt asks for each face a file names, keeps what it looked up in caches that the
// leak checker cannot see from a root; they belong to the system's library, not to the player.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Qt keeps a reference to the argument count for the application's whole life, and must not
    // see libFuzzer's flags; the application itself lives until the process ends.
    static int argc = 1;
    static char name[] = "fuzz_metafile_player";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(argc, argv);
    canvas = new QImage(kCanvasSide, kCanvasSide, QImage::Format_RGB32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = Codecs::ReadMetafile(Codecs::Bytes(data, size));
    if (!read.Ok()) {
        return 0;
    }
    const Codecs::Metafile& metafile = read.Value();
    // The picture at its own size, as a disc's picture box mostly shows it, within the canvas.
    const QRect dest(kMargin, kMargin, std::clamp(metafile.width, 1, kLargestDestination),
                     std::clamp(metafile.height, 1, kLargestDestination));
    canvas->fill(kUntouched);
    Pictures::MetafilePlayback counts;
    {
        QPainter painter(canvas);
        counts = Pictures::PlayMetafile(painter, metafile, QRectF(dest));
    }
    CheckCounts(counts, metafile, dest);
    CheckMargin(*canvas, dest);
    return 0;
}
