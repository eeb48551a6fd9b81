#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pictures/codecs/ByteReader.h"
#include "pictures/codecs/IconImage.h"
#include "pictures/codecs/Result.h"

namespace Codecs {

// An animated cursor: its frames, and the steps that show them in playing order.
struct AnimatedCursor {
    struct Step {
        // Index into frames.
        std::size_t frame = 0;
        // How long the step shows, in jiffies of 1/60 second.
        std::uint32_t jiffies = 0;

        friend bool operator==(const Step&, const Step&) = default;
    };

    // Of each frame's icon or cursor file, the image chosen by ChooseIconImage.
    std::vector<IconImage> frames;
    // Never empty.
    std::vector<Step> steps;
};

// More frames or steps than any cursor needs; the counts come from the file, and a hostile one
// must not make the program set aside room for billions.
inline constexpr std::uint32_t kMaxAnimationFrames = 4096;
inline constexpr std::uint32_t kMaxAnimationSteps = 4096;

inline constexpr const char* kInvalidAnimatedCursorMessage = "Animated cursor is not valid";

// Whether bytes start like an animated cursor: a RIFF file of form "ACON".
bool IsAnimatedCursor(Bytes bytes);

// Reads an animated cursor (.ani): a RIFF "ACON" file with an "anih" header chunk, a "LIST" of
// type "fram" whose "icon" chunks are whole icon or cursor files, one per frame, and optionally
// "rate" (a duration per step) and "seq " (a frame per step). Without "rate" every step lasts the
// header's default; without "seq " the steps are the frames in order. Other chunks, such as the
// "LIST" "INFO" with title and author, are skipped. Fails with kInvalidAnimatedCursorMessage when
// a chunk runs past its container, the header is missing or says the frames are not icon files,
// there are no frames or fewer than the header counts, a step names a frame that does not exist,
// "rate" or "seq " hold fewer entries than there are steps, a count exceeds the limits above, or
// a frame's file cannot be read.
Result<AnimatedCursor> ReadAnimatedCursor(Bytes bytes);

}  // namespace Codecs
