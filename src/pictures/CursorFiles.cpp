#include "pictures/CursorFiles.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "content/DiscFile.h"
#include "pictures/codecs/AnimatedCursor.h"
#include "pictures/codecs/IconFile.h"
#include "ui/TBitmapGraphic.h"

namespace Pictures {
namespace {

// Static cursors take kilobytes and animated ones a few hundred at most; a larger file is
// something else under the cursor's name, not worth reading.
constexpr std::uintmax_t kMaxCursorFileBytes = 8 * 1024 * 1024;
constexpr std::int64_t kJiffiesPerSecond = 60;
constexpr std::int64_t kMsPerSecond = 1000;

std::optional<std::vector<std::uint8_t>> ReadCursorFile(const std::string& fileName) {
    std::optional<DiscFile> file = DiscFile::Open(fileName);
    if (!file || file->Size() > kMaxCursorFileBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes = file->ReadAll(kMaxCursorFileBytes);
    if (bytes.size() != file->Size()) {
        return std::nullopt;
    }
    return bytes;
}

QImage ToQImage(const Codecs::IconImage& image) {
    if (image.IsPng()) {
        return QImage::fromData(image.png.data(), static_cast<int>(image.png.size()), "PNG");
    }
    const Codecs::RgbaImage& pixels = image.pixels;
    return Ui::ImageFromPixels(pixels.width, pixels.height, pixels.pixels, false);
}

// A hotspot outside the image, which files do contain, is moved to its nearest edge: the window
// systems refuse such cursors or place them unpredictably. On a scaled screen the cursor is
// scaled with the windows; X11 takes the hotspot in the image's own pixels, so it is scaled too.
std::optional<QCursor> ToCursor(const Codecs::IconImage& image) {
    const QImage picture = ToQImage(image);
    if (picture.isNull()) {
        return std::nullopt;
    }
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QImage scaled = Ui::ScaleForDevice(picture, ratio);
    const auto hotspot = [&](int at, int side) {
        return std::clamp(static_cast<int>(std::lround(at * ratio)), 0, side - 1);
    };
    return QCursor(QPixmap::fromImage(scaled), hotspot(image.hotspotX, scaled.width()),
                   hotspot(image.hotspotY, scaled.height()));
}

int DurationMs(std::uint32_t jiffies) {
    const std::int64_t ms = std::int64_t{jiffies} * kMsPerSecond / kJiffiesPerSecond;
    return static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
}

Ui::TCursorHandle StaticCursor(Codecs::Bytes bytes) {
    const Codecs::Result<Codecs::IconFile> file = Codecs::ReadIconFile(bytes);
    if (!file.Ok() || file.Value().kind != Codecs::IconFileKind::Cursor) {
        return nullptr;
    }
    const std::optional<QCursor> cursor =
        ToCursor(file.Value().images[Codecs::ChooseIconImage(file.Value())]);
    if (!cursor) {
        return nullptr;
    }
    return std::make_shared<const Ui::TCursorImage>(std::vector{Ui::TCursorFrame{*cursor, 0}});
}

Ui::TCursorHandle AnimatedCursor(Codecs::Bytes bytes) {
    const Codecs::Result<Codecs::AnimatedCursor> animation = Codecs::ReadAnimatedCursor(bytes);
    if (!animation.Ok()) {
        return nullptr;
    }
    std::vector<QCursor> cursors;
    for (const Codecs::IconImage& frame : animation.Value().frames) {
        const std::optional<QCursor> cursor = ToCursor(frame);
        if (!cursor) {
            return nullptr;
        }
        cursors.push_back(*cursor);
    }
    std::vector<Ui::TCursorFrame> steps;
    for (const Codecs::AnimatedCursor::Step& step : animation.Value().steps) {
        steps.push_back({cursors[step.frame], DurationMs(step.jiffies)});
    }
    return std::make_shared<const Ui::TCursorImage>(std::move(steps));
}

}  // namespace

Ui::TCursorHandle LoadCursorFromFile(const std::string& fileName) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadCursorFile(fileName);
    if (!bytes) {
        return nullptr;
    }
    return Codecs::IsAnimatedCursor(*bytes) ? AnimatedCursor(*bytes) : StaticCursor(*bytes);
}

}  // namespace Pictures
