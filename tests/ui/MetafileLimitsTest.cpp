#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MetafileFixtures.h"
#include "MetafilePlaying.h"

// Each of the player's caps against a file that asks for far more than it allows. What the file
// made the player hold and do is read from the player's own counts, never from a clock.
namespace {

using namespace MetafileFixtures;
using namespace MetafilePlaying;

const QRectF kDest(0, 0, 96, 96);
// The destination's larger side, which the pen and text caps are measured in.
constexpr double kDestSide = 96;

Played Play(const ByteVector& file) {
    return MetafilePlaying::Play(file, kDest, QSize(96, 96));
}

template <typename Record>
std::vector<Record> Repeated(const Record& record, std::size_t count) {
    return std::vector<Record>(count, record);
}

// Enhanced metafile records.
EmfRecord EmfBrush(std::int64_t slot, std::uint32_t color) {
    return {39, Dwords({slot, 0, color, 0})};
}
EmfRecord EmfSelect(std::int64_t slot) {
    return {37, Dwords({slot})};
}
const EmfRecord kEmfNullPen = {37, Dwords({0x80000008})};
EmfRecord EmfRectangle(int left, int top, int right, int bottom) {
    return {43, Dwords({left, top, right, bottom})};
}
EmfRecord EmfEllipse(int left, int top, int right, int bottom) {
    return {42, Dwords({left, top, right, bottom})};
}
EmfRecord EmfExclude(int left, int top, int right, int bottom) {
    return {29, Dwords({left, top, right, bottom})};
}
EmfRecord EmfIntersect(int left, int top, int right, int bottom) {
    return {30, Dwords({left, top, right, bottom})};
}
const EmfRecord kEmfSaveDc = {33, {}};

TEST(MetafileLimits, EnhancedSlotsPastTheObjectTableAreIgnored) {
    const std::int64_t lastSlot = Pictures::kMaxMetafileObjects - 1;
    const Played played =
        Play(Emf(kEmfInch, {EmfBrush(lastSlot, 0x0000FF), EmfBrush(lastSlot + 1, 0x00FF00),
                            EmfBrush(0x7FFFFFFF, 0x00FF00), EmfBrush(0xFFFFFFFF, 0x00FF00),
                            EmfSelect(lastSlot), EmfSelect(lastSlot + 1), EmfSelect(0x7FFFFFFF),
                            kEmfNullPen, EmfRectangle(0, 0, 96, 96)}));
    EXPECT_EQ(played.counts.objectSlots, Pictures::kMaxMetafileObjects);
    // The last slot holds its brush; the slots past it were never made.
    EXPECT_EQ(played.image.pixel(48, 48), kRed);
}

TEST(MetafileLimits, WindowsMetafileObjectsStopAtTheTable) {
    const WmfRecord brush = {0x02FC, Join({Words({0}), Dwords({0x0000FF}), Words({0})})};
    const std::size_t created = Pictures::kMaxMetafileObjects + 1000;
    const Played played = Play(PlaceableWmf({0, 0, 96, 96}, 96, Repeated(brush, created)));
    EXPECT_EQ(played.counts.objectSlots, Pictures::kMaxMetafileObjects);
    EXPECT_EQ(played.counts.recordsPlayed, created + 1);
    EXPECT_EQ(played.counts.paintOperations, 0u);
}

TEST(MetafileLimits, SavedStatesStopAtTheCap) {
    // The states saved up to the cap hold the red brush, those asked for after it the green one;
    // the last restore brings back the last state that was kept.
    const std::vector<EmfRecord> records =
        Then(Then(Then({EmfBrush(1, 0x0000FF), EmfBrush(2, 0x00FF00), EmfSelect(1), kEmfNullPen},
                       Repeated(kEmfSaveDc, Pictures::kMaxSavedStates)),
                  Then({EmfSelect(2)}, Repeated(kEmfSaveDc, 500))),
             {{34, Dwords({-1})}, EmfRectangle(0, 0, 96, 96)});
    const Played played = Play(Emf(kEmfInch, records));
    EXPECT_EQ(played.counts.savedStates, Pictures::kMaxSavedStates);
    EXPECT_EQ(played.image.pixel(48, 48), kRed);
}

TEST(MetafileLimits, RestoringPastTheSavedStatesChangesNothing) {
    // One state saved with the red brush, then the green one selected: a restore of a state that
    // is not there keeps it.
    for (const std::int64_t which : {std::int64_t{-0x80000000LL}, std::int64_t{0x7FFFFFFF},
                                     std::int64_t{-2}, std::int64_t{2}, std::int64_t{0}}) {
        const Played played = Play(Emf(kEmfInch, {EmfBrush(1, 0x0000FF),
                                                  EmfBrush(2, 0x00FF00),
                                                  EmfSelect(1),
                                                  kEmfNullPen,
                                                  kEmfSaveDc,
                                                  EmfSelect(2),
                                                  {34, Dwords({which})},
                                                  EmfRectangle(0, 0, 96, 96)}));
        EXPECT_EQ(played.image.pixel(48, 48), kGreen) << which;
    }
}

// Holes cut one by one into the clip, each a small square of its own, make its outline grow
// with every hole.
std::vector<EmfRecord> Holes(int count) {
    std::vector<EmfRecord> holes;
    for (int i = 0; i < count; ++i) {
        const int x = i % 48 * 2;
        const int y = i / 48 * 2;
        holes.push_back(EmfExclude(x, y, x + 1, y + 1));
    }
    return holes;
}

TEST(MetafileLimits, ClipOutlinesStopGrowingAtTheCap) {
    const Played played = Play(
        Emf(kEmfInch, Then(Then({EmfBrush(1, 0x00FF00), EmfSelect(1), kEmfNullPen}, Holes(300)),
                           {EmfRectangle(0, 0, 96, 96)})));
    EXPECT_LE(played.counts.clipElements, Pictures::kMaxClipElements);
    EXPECT_GE(played.counts.clipElements, Pictures::kMaxClipElements / 2);
    EXPECT_EQ(played.counts.clipChanges, 300u);
    // The first hole was cut; the last one came after the cap and was not.
    EXPECT_EQ(played.image.pixel(0, 0), kBackground);
    EXPECT_EQ(played.image.pixel(1, 0), kGreen);
    EXPECT_EQ(played.image.pixel(299 % 48 * 2, 299 / 48 * 2), kGreen);
}

TEST(MetafileLimits, ClipChangesStopAtTheCap) {
    const std::size_t changes = Pictures::kMaxClipChanges + 1000;
    const Played played = Play(Emf(kEmfInch, Repeated(EmfIntersect(-10, -10, 200, 200), changes)));
    EXPECT_EQ(played.counts.clipChanges, Pictures::kMaxClipChanges);
    EXPECT_LE(played.counts.clipWork, Pictures::kMaxClipWork);
}

TEST(MetafileLimits, ClipWorkStopsAtTheCap) {
    // An outline near the cap, then cutting the same hole again and again: each cut combines the
    // whole outline once more, and leaves it as it was.
    const std::size_t cuts = 5000;
    const Played played =
        Play(Emf(kEmfInch, Then(Holes(190), Repeated(EmfExclude(0, 0, 1, 1), cuts))));
    EXPECT_GE(played.counts.clipElements, Pictures::kMaxClipElements * 3 / 4);
    EXPECT_LE(played.counts.clipWork, Pictures::kMaxClipWork);
    EXPECT_LT(played.counts.clipChanges, 190 + cuts);
    // No change costs more than the largest outline kept and a rectangle.
    EXPECT_GE(played.counts.clipChanges,
              Pictures::kMaxClipWork / (Pictures::kMaxClipElements + 5) - 1);
}

// Handing an outline to the painter costs about as much as filling it. Saving, clearing and
// restoring a clip costs nothing until something is painted, any number of paintings under one
// clip hand it over once, and a clip that changes between every two paintings at most once a
// painting.
TEST(MetafileLimits, ClipsReachThePainterOnlyForPainting) {
    const EmfRecord resetClip = {75, Dwords({0, 5})};
    const EmfRecord restoreDc = {34, Dwords({-1})};
    const EmfRecord rectangle = EmfRectangle(0, 0, 96, 96);

    std::vector<EmfRecord> quiet = Holes(150);
    for (int i = 0; i < 100000; ++i) {
        quiet = Then(std::move(quiet), {kEmfSaveDc, resetClip, restoreDc});
    }
    quiet.push_back(rectangle);
    EXPECT_EQ(Play(Emf(kEmfInch, quiet)).counts.clipApplications, 1u);

    const Played steady = Play(Emf(kEmfInch, Then(Holes(150), Repeated(rectangle, 1000))));
    EXPECT_EQ(steady.counts.paintOperations, 2u * 1000);
    EXPECT_EQ(steady.counts.clipApplications, 1u);

    std::vector<EmfRecord> busy = Holes(150);
    for (int i = 0; i < 2000; ++i) {
        busy = Then(std::move(busy), {kEmfSaveDc, resetClip, rectangle, restoreDc, rectangle});
    }
    const Played changing = Play(Emf(kEmfInch, busy));
    EXPECT_EQ(changing.counts.paintOperations, 2u * 2 * 2000);
    EXPECT_LE(changing.counts.clipApplications, changing.counts.paintOperations / 2);
}

TEST(MetafileLimits, PathsStopGrowingAtTheCap) {
    // Each ellipse is a move and four curves of three elements: 13 elements. The path is
    // abandoned at the end: what filling it costs grows with it like any other shape's.
    const std::size_t ellipses = Pictures::kMaxPathElements / 13 + 10000;
    const std::vector<EmfRecord> records =
        Then(Then({{59, {}}}, Repeated(EmfEllipse(10, 10, 20, 20), ellipses)), {{68, {}}});
    const Played played = Play(Emf(kEmfInch, records));
    EXPECT_LT(played.counts.pathElements, Pictures::kMaxPathElements);
    EXPECT_GE(played.counts.pathElements, Pictures::kMaxPathElements - 13);
    EXPECT_EQ(played.counts.paintOperations, 0u);
}

// A pen of the given width in logical units, drawn along a line across the picture.
std::vector<EmfRecord> WideLine(std::int64_t width) {
    // Extended pen: slot, no pattern bitmap, geometric solid, width, solid brush, black.
    return {{95, Dwords({1, 0, 0, 0, 0, 0x00010000, width, 0, 0, 0, 0})},
            EmfSelect(1),
            {27, Dwords({0, 48})},
            {54, Dwords({96, 48})}};
}

struct WidthRow {
    const char* name;
    ByteVector file;
};

TEST(MetafileLimits, PensAreNeverWiderThanTheCap) {
    const double cap = Pictures::kMaxPenWidthFactor * kDestSide;
    const std::vector<WidthRow> rows = {
        {"enhanced pen of 2^31 - 1 units", Emf(kEmfInch, WideLine(0x7FFFFFFF))},
        // A window of one unit on a viewport of 32767 pixels makes every unit of the pen that
        // many pixels wide.
        {"enhanced pen of 1000 units, each of 32767 pixels",
         Emf(kEmfInch, Then({{17, Dwords({8})}, {9, Dwords({1, 1})}, {11, Dwords({32767, 32767})}},
                            WideLine(1000)))},
        {"Windows pen of 32767 units",
         PlaceableWmf({0, 0, 96, 96}, 96,
                      {{0x02FA, Join({Words({0, 32767, 0}), Dwords({0})})},
                       {0x012D, Words({0})},
                       {0x0214, Words({48, 0})},
                       {0x0213, Words({48, 96})}})},
    };
    for (const WidthRow& row : rows) {
        const Played played = Play(row.file);
        EXPECT_LE(played.counts.widestPen, cap) << row.name;
        EXPECT_GE(played.counts.widestPen, kDestSide) << row.name;
        EXPECT_EQ(played.counts.paintOperations, 1u) << row.name;
    }
}

// A font of the given height in logical units, then one character drawn with it.
std::vector<EmfRecord> TallText(std::int64_t height) {
    ByteVector font = Join({Dwords({1, height, 0, 0, 0, 400}), Dwords({0, 0})});
    font.resize(font.size() + 64, 0);
    // Bounds, graphics mode, scales, reference point, one character at offset 76, no options,
    // no rectangle, no spacing, then the character and its padding.
    const ByteVector text =
        Join({Dwords({0, 0, 0, 0, 1, 0, 0, 10, 10, 1, 76, 0, 0, 0, 0, 0, 0}), Words({'W', 0})});
    return {{82, font}, EmfSelect(1), {84, text}};
}

TEST(MetafileLimits, TextIsNeverTallerThanTheCap) {
    const double cap = Pictures::kMaxTextFactor * kDestSide;
    const std::vector<WidthRow> rows = {
        {"character height of 2^31 - 1", Emf(kEmfInch, TallText(-0x7FFFFFFF))},
        {"cell height of 2^31 - 1", Emf(kEmfInch, TallText(0x7FFFFFFF))},
        {"character height of -2^31", Emf(kEmfInch, TallText(-0x80000000LL))},
        {"character height of 1000 units, each of 32767 pixels",
         Emf(kEmfInch, Then({{17, Dwords({8})}, {9, Dwords({1, 1})}, {11, Dwords({32767, 32767})}},
                            TallText(-1000)))},
    };
    for (const WidthRow& row : rows) {
        const Played played = Play(row.file);
        EXPECT_LE(played.counts.largestText, cap) << row.name;
        EXPECT_GE(played.counts.largestText, kDestSide) << row.name;
        // The background fill behind the text, and the text.
        EXPECT_EQ(played.counts.paintOperations, 2u) << row.name;
    }
}

TEST(MetafileLimits, NoMoreRecordsArePlayedThanTheReaderLists) {
    const Played played =
        Play(Emf(kEmfInch, Repeated(kEmfSaveDc, Codecs::kMaxMetafileRecords + 10)));
    EXPECT_EQ(played.counts.recordsPlayed, Codecs::kMaxMetafileRecords);
    EXPECT_EQ(played.counts.savedStates, Pictures::kMaxSavedStates);
}

}  // namespace
