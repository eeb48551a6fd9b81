/*
 * Tests the animated cursor reader on RIFF files built in memory with the IconFixtures helpers.
 * AniParts holds the four chunks of a valid cursor with three frames and four steps as optionals.
 * A test resets, replaces or swaps them, and Build assembles whatever remains into an ACON form.
 * Each frame is a solid cursor whose colour and hotspot encode its index, so the decoded frames
 * and steps can be traced back. The cases cover frame order, steps derived from the rate and seq
 * chunks or from the header, skipping of foreign and odd-sized chunks, and one failure message for
 * every damaged file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "IconFixtures.h"
#include "pictures/codecs/AnimatedCursor.h"

namespace {

using namespace IconFixtures;
using Step = Codecs::AnimatedCursor::Step;

// Header flag bits: the frames are icon files, and a seq chunk is present.
constexpr std::uint32_t kFramesAreIcons = 1;
constexpr std::uint32_t kHasSequence = 2;
// The header's rate, which every step takes when there is no rate chunk.
constexpr std::uint32_t kDefaultJiffies = 10;
const std::vector<std::uint32_t> kFrameColors = {0xFF0000, 0x00FF00, 0x0000FF};

// Frame i gets colour i mod 3 and hotspot i,i, so frames beyond the third repeat colours but keep
// distinct hotspots.
std::vector<ByteVector> FrameChunks(std::size_t count) {
    std::vector<ByteVector> chunks;
    for (std::size_t i = 0; i < count; ++i) {
        chunks.push_back(Chunk("icon", SolidCursor(kFrameColors[i % kFrameColors.size()], i, i)));
    }
    return chunks;
}

// A cursor of three frames, each frame's colour and hotspot telling which it is, with the chunks
// a test leaves out or replaces.
struct AniParts {
    // Three frames, four steps, the default rate and both flags.
    std::optional<ByteVector> header =
        Chunk("anih", Anih(3, 4, kDefaultJiffies, kFramesAreIcons | kHasSequence));
    std::optional<ByteVector> rates = Chunk("rate", U32s({1, 2, 3, 4}));
    // The chunk id carries a trailing space to make four characters, and each index must be below
    // the frame count.
    std::optional<ByteVector> sequence = Chunk("seq ", U32s({2, 0, 2, 1}));
    std::optional<ByteVector> frames = List("fram", FrameChunks(3));

    ByteVector Build() const {
        std::vector<ByteVector> chunks;
        // Chunks are written in this fixed order, so swapping two optionals is how a test reorders
        // them.
        for (const auto& chunk : {header, rates, sequence, frames}) {
            if (chunk) {
                chunks.push_back(*chunk);
            }
        }
        return Riff("ACON", chunks);
    }
};

std::vector<Step> Steps(std::vector<std::pair<std::size_t, std::uint32_t>> pairs) {
    std::vector<Step> steps;
    for (const auto& [frame, jiffies] : pairs) {
        steps.push_back({frame, jiffies});
    }
    return steps;
}

TEST(AnimatedCursor, ReadsFramesInFileOrderEachWithItsHotspot) {
    const Codecs::Result<Codecs::AnimatedCursor> cursor =
        Codecs::ReadAnimatedCursor(AniParts{}.Build());
    ASSERT_TRUE(cursor.Ok()) << cursor.Message();
    const std::vector<Codecs::IconImage>& frames = cursor.Value().frames;
    // Frames come back in file order, not in seq order.
    ASSERT_EQ(frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Pixels come back with full alpha added to the 24-bit colour.
        EXPECT_EQ(frames[i].pixels.pixels.at(0), 0xFF000000 | kFrameColors[i]) << i;
        EXPECT_EQ(frames[i].hotspotX, i);
        EXPECT_EQ(frames[i].hotspotY, i);
    }
}

TEST(AnimatedCursor, StepsComeFromRateAndSeqOrFromTheHeader) {
    struct Row {
        const char* name;
        AniParts parts;
        std::vector<Step> expected;
    };
    AniParts seqOnly;
    seqOnly.rates.reset();
    AniParts rateOnly;
    rateOnly.sequence.reset();
    rateOnly.rates = Chunk("rate", U32s({5, 6, 7}));
    AniParts neither;
    neither.rates.reset();
    neither.sequence.reset();
    AniParts seqWithoutItsFlag;
    seqWithoutItsFlag.header = Chunk("anih", Anih(3, 4, kDefaultJiffies, kFramesAreIcons));
    AniParts chunksInAnotherOrder;
    // The swap puts the frame list first and the header last in Build's order.
    chunksInAnotherOrder.header.swap(chunksInAnotherOrder.frames);
    // Step i shows frame seq[i] for rate[i] jiffies. Without seq there is one step for each frame
    // in order, whatever the header's step count, and without rate each step takes the header's
    // rate. A seq chunk is used even when the flag is clear.
    const std::vector<Row> rows = {
        {"rate and seq", {}, Steps({{2, 1}, {0, 2}, {2, 3}, {1, 4}})},
        {"seq, no rate: the header's rate", seqOnly, Steps({{2, 10}, {0, 10}, {2, 10}, {1, 10}})},
        {"rate, no seq: the frames in order", rateOnly, Steps({{0, 5}, {1, 6}, {2, 7}})},
        {"neither", neither, Steps({{0, 10}, {1, 10}, {2, 10}})},
        {"seq without the flag that announces it", seqWithoutItsFlag,
         Steps({{2, 1}, {0, 2}, {2, 3}, {1, 4}})},
        {"frames before the header", chunksInAnotherOrder, Steps({{2, 1}, {0, 2}, {2, 3}, {1, 4}})},
    };
    for (const Row& row : rows) {
        const Codecs::Result<Codecs::AnimatedCursor> cursor =
            Codecs::ReadAnimatedCursor(row.parts.Build());
        ASSERT_TRUE(cursor.Ok()) << row.name << ": " << cursor.Message();
        EXPECT_EQ(cursor.Value().steps, row.expected) << row.name;
    }
}

TEST(AnimatedCursor, SkipsOtherChunksAndHonoursOddPadding) {
    const ByteVector odd = {'o', 'd', 'd'};
    ByteVector lastWithoutPad = Chunk("note", odd);
    // Removes the pad byte that an odd-sized chunk carries, so the file ends on an unpadded chunk.
    lastWithoutPad.pop_back();
    const AniParts parts;
    // Foreign odd-sized chunks at the top level and inside the frame list must be skipped by their
    // padded sizes.
    const ByteVector file =
        Riff("ACON", {List("INFO", {Chunk("INAM", odd), Chunk("IART", {'a', 'r', 't', 0})}),
                      Chunk("junk", odd), *parts.header, *parts.rates, *parts.sequence,
                      List("fram", {Chunk("note", odd), FrameChunks(3)[0], FrameChunks(3)[1],
                                    FrameChunks(3)[2]}),
                      lastWithoutPad});
    const Codecs::Result<Codecs::AnimatedCursor> cursor = Codecs::ReadAnimatedCursor(file);
    ASSERT_TRUE(cursor.Ok()) << cursor.Message();
    EXPECT_EQ(cursor.Value().frames.size(), 3u);
    EXPECT_EQ(cursor.Value().steps.size(), 4u);
}

TEST(AnimatedCursor, RejectsDamagedFiles) {
    // Applies one change to a valid cursor and builds it.
    const auto with = [](auto change) {
        AniParts parts;
        change(parts);
        return parts.Build();
    };
    const auto cut = [](ByteVector bytes, std::size_t by) {
        bytes.resize(bytes.size() - by);
        return bytes;
    };
    // An icon chunk that claims 1000 bytes but holds only 12 after its 8-byte header.
    ByteVector chunkPastItsList = {'i', 'c', 'o', 'n'};
    PutU32(chunkPastItsList, 1000);
    chunkPastItsList.resize(20);
    // A RIFF size of 2 cannot hold the four-byte form type.
    ByteVector riffTooShort = {'R', 'I', 'F', 'F', 2, 0, 0, 0, 'A', 'C', 'O', 'N'};
    ByteVector rifx = AniParts{}.Build();
    // Turns the RIFF id into RIFX.
    rifx[3] = 'X';
    // Every row expects the same message, so a row cannot pass by failing some other check with a
    // different message.
    const std::vector<std::pair<const char*, ByteVector>> rows = {
        {"empty file", {}},
        {"another RIFF form", Riff("AVI ", {*AniParts{}.header})},
        {"big-endian RIFX container", rifx},
        {"RIFF size too small for its form", riffTooShort},
        {"file cut short", cut(AniParts{}.Build(), 10)},
        {"chunk running past its list",
         with([&](AniParts& p) { p.frames = List("fram", {chunkPastItsList}); })},
        {"no header", with([](AniParts& p) { p.header.reset(); })},
        {"no frame list", with([](AniParts& p) { p.frames.reset(); })},
        {"header cut short",
         with([&](AniParts& p) { p.header = Chunk("anih", cut(Anih(3, 4, 10, 3), 4)); })},
        {"zero frames", with([](AniParts& p) { p.header = Chunk("anih", Anih(0, 4, 10, 3)); })},
        {"frames that are bare bitmaps",
         with([](AniParts& p) { p.header = Chunk("anih", Anih(3, 4, 10, kHasSequence)); })},
        {"fewer frames than the header counts",
         with([](AniParts& p) { p.frames = List("fram", FrameChunks(2)); })},
        {"seq naming a frame that does not exist", with([](AniParts& p) {
             // Index 3, when only frames 0 to 2 exist.
             p.sequence = Chunk("seq ", U32s({2, 0, 3, 1}));
         })},
        {"seq shorter than the steps", with([](AniParts& p) {
             p.sequence = Chunk("seq ", U32s({2, 0, 2}));
         })},
        {"rate shorter than the steps", with([](AniParts& p) {
             p.rates = Chunk("rate", U32s({1, 2, 3}));
         })},
        {"zero steps", with([](AniParts& p) { p.header = Chunk("anih", Anih(3, 0, 10, 3)); })},
        {"more frames than the limit", with([](AniParts& p) {
             p.header = Chunk("anih", Anih(4097, 4, 10, 3));
             // The list holds all 4097 frames, so only the count limit can reject it.
             p.frames = List("fram", FrameChunks(4097));
         })},
        {"more steps than the limit", with([](AniParts& p) {
             p.header = Chunk("anih", Anih(3, 4097, 10, 3));
             p.rates.reset();
             // 4097 zero indexes, one for each step, so the seq length matches and only the step
             // limit can fail.
             p.sequence = Chunk("seq ", ByteVector(4 * 4097, 0));
         })},
        {"a frame that is not an icon file", with([](AniParts& p) {
             // A bare bitmap without an icon file header as the third frame.
             p.frames = List("fram", {FrameChunks(2)[0], FrameChunks(2)[1],
                                      Chunk("icon", Dib({1, 1, 24, {}, {0}, {}}))});
         })},
        {"a frame cut short", with([&](AniParts& p) {
             p.frames = List("fram", {FrameChunks(2)[0], FrameChunks(2)[1],
                                      Chunk("icon", cut(SolidCursor(0, 0, 0), 1))});
         })},
    };
    for (const auto& [name, bytes] : rows) {
        const Codecs::Result<Codecs::AnimatedCursor> cursor = Codecs::ReadAnimatedCursor(bytes);
        ASSERT_FALSE(cursor.Ok()) << name;
        EXPECT_EQ(cursor.Message(), "Animated cursor is not valid") << name;
    }
}

}  // namespace
