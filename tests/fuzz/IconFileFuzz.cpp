// Runs the icon and animated-cursor readers over arbitrary bytes, as when any file at all is named
// where the cursor or an icon belongs, and checks what the Qt layer relies on in what they return:
// decoded pixels that match their size, sizes within the limits, and steps that name frames.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/codecs/AnimatedCursor.h"
#include "pictures/codecs/IconFile.h"
#include "pictures/codecs/ImageLimits.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckImage(const Codecs::IconImage& image) {
    Check(Codecs::FitsImageLimits(image.width, image.height));
    if (image.IsPng()) {
        Check(image.pixels.pixels.empty());
        return;
    }
    Check(image.pixels.width == image.width && image.pixels.height == image.height);
    Check(image.pixels.pixels.size() == static_cast<std::size_t>(image.width) * image.height);
}

void CheckIconFile(const Codecs::IconFile& file) {
    Check(!file.images.empty());
    for (const Codecs::IconImage& image : file.images) {
        CheckImage(image);
    }
    Check(Codecs::ChooseIconImage(file) < file.images.size());
}

void CheckAnimation(const Codecs::AnimatedCursor& cursor) {
    Check(!cursor.frames.empty() && cursor.frames.size() <= Codecs::kMaxAnimationFrames);
    Check(!cursor.steps.empty() && cursor.steps.size() <= Codecs::kMaxAnimationSteps);
    for (const Codecs::IconImage& frame : cursor.frames) {
        CheckImage(frame);
    }
    for (const Codecs::AnimatedCursor::Step& step : cursor.steps) {
        Check(step.frame < cursor.frames.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Codecs::Bytes bytes(data, size);
    const Codecs::Result<Codecs::IconFile> icon = Codecs::ReadIconFile(bytes);
    if (icon.Ok()) {
        CheckIconFile(icon.Value());
    }
    const Codecs::Result<Codecs::AnimatedCursor> cursor = Codecs::ReadAnimatedCursor(bytes);
    if (cursor.Ok()) {
        CheckAnimation(cursor.Value());
    }
    return 0;
}
