#include "pictures/codecs/AnimatedCursor.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "pictures/codecs/IconFile.h"
#include "pictures/codecs/PixelBudget.h"

namespace Codecs {
namespace {

constexpr std::size_t kIdSize = 4;
// The frames are icon or cursor files rather than bare bitmaps. The other flag, which says that
// a "seq " chunk is present, is not needed: the chunk itself is looked for.
constexpr std::uint32_t kFramesAreIcons = 1;

struct Chunk {
    Bytes id;
    Bytes data;
};

bool IsId(Bytes id, std::string_view name) {
    return id.size() == name.size() &&
           std::equal(id.begin(), id.end(), name.begin(), [](std::uint8_t byte, char letter) {
               return byte == static_cast<std::uint8_t>(letter);
           });
}

// Visits each chunk of a RIFF container in order; false when one runs past the container. Chunks
// are padded to even sizes, but writers often leave off the pad byte of the last one.
template <typename Visit>
bool ForEachChunk(Bytes bytes, Visit visit) {
    ByteReader reader(bytes);
    while (reader.Position() < bytes.size()) {
        Chunk chunk;
        chunk.id = reader.Take(kIdSize);
        chunk.data = reader.Take(reader.U32());
        if (reader.Failed()) {
            return false;
        }
        if (chunk.data.size() % 2 != 0 && reader.Position() < bytes.size()) {
            reader.Skip(1);
        }
        visit(chunk);
    }
    return true;
}

// The list type that starts a "LIST" chunk's data, and the chunks after it.
std::optional<std::pair<Bytes, Bytes>> SplitList(Bytes data) {
    if (data.size() < kIdSize) {
        return std::nullopt;
    }
    return std::pair(data.first(kIdSize), data.subspan(kIdSize));
}

// The chunks of an "ACON" form that matter; the first of each kind counts.
struct AconChunks {
    std::optional<Bytes> header;
    std::optional<Bytes> rates;
    std::optional<Bytes> sequence;
    std::optional<Bytes> frameList;
};

void Keep(std::optional<Bytes>& slot, Bytes data) {
    if (!slot) {
        slot = data;
    }
}

std::optional<AconChunks> FindChunks(Bytes form) {
    AconChunks chunks;
    const bool whole = ForEachChunk(form, [&chunks](const Chunk& chunk) {
        if (IsId(chunk.id, "anih")) {
            Keep(chunks.header, chunk.data);
        } else if (IsId(chunk.id, "rate")) {
            Keep(chunks.rates, chunk.data);
        } else if (IsId(chunk.id, "seq ")) {
            Keep(chunks.sequence, chunk.data);
        } else if (const auto list = SplitList(chunk.data);
                   list && IsId(chunk.id, "LIST") && IsId(list->first, "fram")) {
            Keep(chunks.frameList, list->second);
        }
    });
    if (!whole) {
        return std::nullopt;
    }
    return chunks;
}

struct AnimationHeader {
    std::uint32_t frames = 0;
    std::uint32_t steps = 0;
    std::uint32_t jiffies = 0;
    std::uint32_t flags = 0;
};

std::optional<AnimationHeader> ReadAnimationHeader(Bytes data) {
    ByteReader reader(data);
    reader.Skip(4);  // the header's own size
    AnimationHeader header;
    header.frames = reader.U32();
    header.steps = reader.U32();
    reader.Skip(16);  // size, bit count and planes of bare-bitmap frames
    header.jiffies = reader.U32();
    header.flags = reader.U32();
    if (reader.Failed() || header.frames == 0 || header.frames > kMaxAnimationFrames ||
        (header.flags & kFramesAreIcons) == 0) {
        return std::nullopt;
    }
    return header;
}

// The files of the first header.frames "icon" chunks of the frame list; nothing when there are
// fewer or the list is damaged.
std::optional<std::vector<Bytes>> FindFrameFiles(Bytes frameList, std::uint32_t frames) {
    std::vector<Bytes> files;
    const bool whole = ForEachChunk(frameList, [&files, frames](const Chunk& chunk) {
        if (IsId(chunk.id, "icon") && files.size() < frames) {
            files.push_back(chunk.data);
        }
    });
    if (!whole || files.size() < frames) {
        return std::nullopt;
    }
    return files;
}

// All frames share one pixel budget, so a cursor of thousands of frames cannot decode more than
// one large picture would.
std::optional<std::vector<IconImage>> ReadFrames(const std::vector<Bytes>& files) {
    PixelBudget budget;
    std::vector<IconImage> frames;
    for (const Bytes& file : files) {
        Result<IconFile> icon = ReadIconFile(file, budget);
        if (!icon.Ok()) {
            return std::nullopt;
        }
        IconFile read = std::move(icon).Value();
        frames.push_back(std::move(read.images[ChooseIconImage(read)]));
    }
    return frames;
}

std::optional<std::vector<AnimatedCursor::Step>> ReadSteps(const AnimationHeader& header,
                                                           const AconChunks& chunks) {
    const std::uint32_t count = chunks.sequence ? header.steps : header.frames;
    if (count == 0 || count > kMaxAnimationSteps) {
        return std::nullopt;
    }
    ByteReader sequence(chunks.sequence.value_or(Bytes{}));
    ByteReader rates(chunks.rates.value_or(Bytes{}));
    std::vector<AnimatedCursor::Step> steps(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        steps[i].frame = chunks.sequence ? sequence.U32() : i;
        steps[i].jiffies = chunks.rates ? rates.U32() : header.jiffies;
        if (steps[i].frame >= header.frames) {
            return std::nullopt;
        }
    }
    if (sequence.Failed() || rates.Failed()) {
        return std::nullopt;
    }
    return steps;
}

Failure Invalid() {
    return Failure{kInvalidAnimatedCursorMessage};
}

}  // namespace

bool IsAnimatedCursor(Bytes bytes) {
    return bytes.size() >= 12 && IsId(bytes.first(kIdSize), "RIFF") &&
           IsId(bytes.subspan(8, kIdSize), "ACON");
}

Result<AnimatedCursor> ReadAnimatedCursor(Bytes bytes) {
    ByteReader reader(bytes);
    const Bytes id = reader.Take(kIdSize);
    const Bytes riff = reader.Take(reader.U32());
    if (reader.Failed() || !IsId(id, "RIFF") || riff.size() < kIdSize ||
        !IsId(riff.first(kIdSize), "ACON")) {
        return Invalid();
    }
    const std::optional<AconChunks> chunks = FindChunks(riff.subspan(kIdSize));
    if (!chunks || !chunks->header || !chunks->frameList) {
        return Invalid();
    }
    const std::optional<AnimationHeader> header = ReadAnimationHeader(*chunks->header);
    if (!header) {
        return Invalid();
    }
    std::optional<std::vector<AnimatedCursor::Step>> steps = ReadSteps(*header, *chunks);
    const std::optional<std::vector<Bytes>> files =
        FindFrameFiles(*chunks->frameList, header->frames);
    if (!steps || !files) {
        return Invalid();
    }
    std::optional<std::vector<IconImage>> frames = ReadFrames(*files);
    if (!frames) {
        return Invalid();
    }
    return AnimatedCursor{std::move(*frames), std::move(*steps)};
}

}  // namespace Codecs
