#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "articlescroll/ArticleScroll.h"

namespace ArticleScroll {

// Requests print by name in a failure's message.
void PrintTo(TRequest request, std::ostream* out) {
    static constexpr const char* kNames[] = {"LineUp", "LineDown", "PageUp", "Top", "Bottom"};
    *out << kNames[static_cast<int>(request)];
}

}  // namespace ArticleScroll

namespace {

using ArticleScroll::kDown;
using ArticleScroll::kUp;
using ArticleScroll::TMove;
using ArticleScroll::TPosition;
using ArticleScroll::TRequest;
using enum ArticleScroll::TRequest;

// `count` line requests, then the end requests.
std::vector<TRequest> Lines(TRequest line, int count, std::initializer_list<TRequest> then = {}) {
    std::vector<TRequest> requests(static_cast<std::size_t>(count), line);
    requests.insert(requests.end(), then);
    return requests;
}

// A movement from a position: an arrow's direction or the pixels dragged, and where it leaves
// the article. The thumb goes where the line it leaves puts it.
struct Row {
    const char* what;
    TPosition from;
    std::int32_t argument;
    std::int32_t line;
    std::vector<TRequest> requests;
    std::int32_t thumbTop;
    bool scrolled;
};

using Movement = TMove (TPosition::*)(std::int32_t) const;

void ExpectMoves(Movement movement, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        const TMove move = (row.from.*movement)(row.argument);
        EXPECT_EQ(move.line, row.line) << row.what;
        EXPECT_EQ(move.requests, row.requests) << row.what;
        EXPECT_EQ(ArticleScroll::ThumbTop(move.line, row.from.lastLine), row.thumbTop) << row.what;
        EXPECT_EQ(move.scrolled, row.scrolled) << row.what;
    }
}

// 31 lines fill the box; the rest can be scrolled, one line of the count each.
TEST(ArticleScroll, TheLastLineLeavesTheLastScreenfulInTheBox) {
    const struct {
        std::int32_t lineCount;
        std::int32_t lastLine;
    } rows[] = {{32, 1}, {131, 100}, {200, 169}, {31, 0}, {29, 0}, {1, 0}, {0, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(ArticleScroll::LastLine(row.lineCount), row.lastLine) << row.lineCount;
    }
}

// Trunc(line x 336 / lastLine) + 21, the product in 64 bits.
TEST(ArticleScroll, TheThumbTravels336PixelsBelowItsTopOf21) {
    const struct {
        std::int32_t line;
        std::int32_t lastLine;
        std::int32_t thumbTop;
    } rows[] = {
        {0, 1, 21},
        {1, 1, 357},
        {2, 100, 27},
        {100, 100, 357},
        {1, 5, 88},  // 67.2
        {85, 169, 189},
        // 10,000,000 x 336 is past 32 bits.
        {10'000'000, 20'000'000, 189},
        // With no line to scroll the thumb stays at the top.
        {0, 0, 21},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ArticleScroll::ThumbTop(row.line, row.lastLine), row.thumbTop)
            << row.line << " of " << row.lastLine;
    }
}

// A press moves one line its arrow's way and brings only the end the arrow points to into view,
// also when it is there already; at that end it asks no line and starts no repeat.
TEST(ArticleScroll, AnArrowStepsOneLineAndShowsTheEndItPointsTo) {
    ExpectMoves(
        &TPosition::Press,
        {
            {"32 lines, down", {0, 1}, kDown, 1, {LineDown, Bottom, PageUp}, 357, true},
            {"32 lines, up", {1, 1}, kUp, 0, {LineUp, Top}, 21, true},
            {"up at the top", {0, 1}, kUp, 0, {Top}, 21, false},
            {"down at the end", {1, 1}, kDown, 1, {Bottom, PageUp}, 357, false},
            {"down from the top of 100", {0, 100}, kDown, 1, {LineDown}, 24, true},
            {"up in the middle of 100", {50, 100}, kUp, 49, {LineUp}, 185, true},
            {"past 32 bits", {10'000'000, 20'000'000}, kDown, 10'000'001, {LineDown}, 189, true},
            // An article that fits: each arrow shows its own end only.
            {"up with no line to scroll", {0, 0}, kUp, 0, {Top}, 21, false},
            {"down with no line to scroll", {0, 0}, kDown, 0, {Bottom, PageUp}, 21, false},
        });
}

// Each tick moves a line the way its arrow points and then brings whichever end is reached
// into view, the top before the bottom; at the end it keeps asking only for the end.
TEST(ArticleScroll, ARepeatStepsAndShowsWhicheverEndIsReached) {
    ExpectMoves(
        &TPosition::Repeat,
        {
            {"up", {5, 100}, kUp, 4, {LineUp}, 34, true},
            {"down", {5, 100}, kDown, 6, {LineDown}, 41, true},
            {"a direction never set scrolls down", {5, 100}, 0, 6, {LineDown}, 41, true},
            {"up to the top", {1, 100}, kUp, 0, {LineUp, Top}, 21, true},
            {"down to the end", {99, 100}, kDown, 100, {LineDown, Bottom, PageUp}, 357, true},
            {"held at the top", {0, 100}, kUp, 0, {Top}, 21, false},
            {"held at the end", {100, 100}, kDown, 100, {Bottom, PageUp}, 357, false},
            {"no line to scroll: both ends", {0, 0}, kDown, 0, {Top, Bottom, PageUp}, 21, false},
        });
}

// Three lines a step the way the wheel turns, as far as the end, then only the end it turns
// towards into view, as an arrow does.
TEST(ArticleScroll, AWheelStepScrollsThreeLinesAndShowsTheEndItTurnsTo) {
    ExpectMoves(
        &TPosition::Wheel,
        {
            {"a step up", {10, 100}, 1, 7, Lines(LineUp, 3), 44, true},
            {"a step down", {10, 100}, -1, 13, Lines(LineDown, 3), 64, true},
            {"two steps down", {10, 100}, -2, 16, Lines(LineDown, 6), 74, true},
            {"a step up that reaches the top", {2, 100}, 1, 0, Lines(LineUp, 2, {Top}), 21, true},
            {"a step down that reaches the end",
             {98, 100},
             -1,
             100,
             Lines(LineDown, 2, {Bottom, PageUp}),
             357,
             true},
            {"up at the top", {0, 100}, 1, 0, {Top}, 21, false},
            {"down at the end", {100, 100}, -1, 100, {Bottom, PageUp}, 357, false},
            {"down with no line to scroll", {0, 0}, -1, 0, {Bottom, PageUp}, 21, false},
            {"a turn too far for 32 bits of lines",
             {0, 100},
             -1'000'000'000,
             100,
             Lines(LineDown, 100, {Bottom, PageUp}),
             357,
             true},
            {"no step", {5, 100}, 0, 5, {}, 37, false},
        });
}

// Trunc(|pixels| x lastLine / 336) lines the way of the drag, stopping at the ends, then the
// end reached into view; the thumb placed from the lines.
TEST(ArticleScroll, ADragScrollsInProportionAndStopsAtTheEnds) {
    ExpectMoves(
        &TPosition::DragBy,
        {
            {"10 pixels down over 100 lines", {0, 100}, 10, 2, Lines(LineDown, 2), 27, true},
            {"10 pixels up over 100 lines", {50, 100}, -10, 48, Lines(LineUp, 2), 182, true},
            {"170 pixels over 169 lines", {0, 169}, 170, 85, Lines(LineDown, 85), 189, true},
            // Fewer than 336 lines: a pixel scrolls nothing; the ends still show, the thumb stays.
            {"1 pixel at the top", {0, 100}, 1, 0, {Top}, 21, false},
            {"1 pixel in the middle", {5, 100}, -1, 5, {}, 37, false},
            {"1 pixel at the end", {100, 100}, 1, 100, {Bottom, PageUp}, 357, false},
            {"1 pixel over 336 lines", {0, 336}, 1, 1, {LineDown}, 22, true},
            {"past the end", {0, 100}, 375, 100, Lines(LineDown, 100, {Bottom, PageUp}), 357, true},
            {"past the top", {3, 100}, -336, 0, Lines(LineUp, 3, {Top}), 21, true},
            {"no line to scroll", {0, 0}, 300, 0, {Top, Bottom, PageUp}, 21, false},
            // The pointer back where the thumb was grabbed asks nothing, not even an end.
            {"no movement at the top", {0, 100}, 0, 0, {}, 21, false},
        });
}

// The thumb follows the pointer: the lines a drag scrolls move it by at most the pixels dragged,
// so it never runs ahead of the pointer.
TEST(ArticleScroll, ADraggedThumbNeverOvertakesThePointer) {
    for (const std::int32_t lastLine : {1, 7, 100, 169, 335, 336, 337, 1000, 5000}) {
        for (std::int32_t pixels = 1; pixels <= 336; ++pixels) {
            const TPosition from{lastLine / 3, lastLine};
            const std::int32_t after = ArticleScroll::ThumbTop(from.DragBy(pixels).line, lastLine);
            const std::int32_t before = ArticleScroll::ThumbTop(from.line, lastLine);
            ASSERT_LE(after - before, pixels) << lastLine << " lines, " << pixels;
        }
    }
}

// An arrow lights only where it can still move the article.
TEST(ArticleScroll, AnArrowIsAtItsEndWhereItCannotMoveTheArticle) {
    const struct {
        TPosition position;
        bool upAtEnd;
        bool downAtEnd;
    } rows[] = {{{0, 100}, true, false},
                {{50, 100}, false, false},
                {{100, 100}, false, true},
                {{0, 0}, true, true}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.position.AtEnd(kUp), row.upAtEnd) << row.position.line;
        EXPECT_EQ(row.position.AtEnd(kDown), row.downAtEnd) << row.position.line;
    }
}

}  // namespace
