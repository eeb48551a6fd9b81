#pragma once

#include <cstdint>
#include <vector>

// How the item page scrolls its article with a scroll bar of its own: it counts the lines it has
// scrolled, asks the rich-text box to follow one request at a time, brings an end of the article
// wholly into view whenever its count reaches that end, and places the thumb from the count. The
// box itself never scrolls, so the count and the box agree only as long as every request the
// page sends comes from here.
namespace ArticleScroll {

// What the page asks of the box, named as the box's vertical scroll requests.
enum class TRequest : std::uint8_t { LineUp, LineDown, PageUp, Top, Bottom };

// The way an arrow scrolls, as the page records it for the repeat: 1 up, -1 down.
inline constexpr std::int32_t kUp = 1;
inline constexpr std::int32_t kDown = -1;

// Lines that one step of the wheel scrolls.
inline constexpr std::int32_t kLinesPerWheelStep = 3;

// Lines of an article that fill the box.
inline constexpr std::int32_t kLinesPerView = 31;
// Lines that a page key scrolls: the line at the edge it leaves stays in view, to read on from.
inline constexpr std::int32_t kLinesPerPage = kLinesPerView - 1;
// The thumb's top at the first line, and how far it travels down to the last.
inline constexpr std::int32_t kThumbTop = 21;
inline constexpr std::int32_t kThumbTravel = 336;

// The last line that may stand at the top of the view, for an article of this many laid-out
// lines. An article that fits the box, or nearly, has none to scroll: 0.
std::int32_t LastLine(std::int32_t lineCount);

// The thumb's top for a line, in proportion to its travel.
std::int32_t ThumbTop(std::int32_t line, std::int32_t lastLine);

// Where one movement leaves the article: the line at the top of the view, and the requests that
// take the box there, in the order they are sent. The thumb then goes to ThumbTop of the line.
struct TMove {
    std::int32_t line = 0;
    std::vector<TRequest> requests = {};
    // Whether a line was scrolled, rather than only an end brought into view: an arrow pressed
    // at its end starts no repeat.
    bool scrolled = false;
};

// The page's count of scrolled lines and the last it may reach.
struct TPosition {
    std::int32_t line = 0;
    std::int32_t lastLine = 0;

    // Whether the arrow pointing this way can move the article no further.
    bool AtEnd(std::int32_t direction) const;

    // Up to `count` lines up for kUp and down for any other direction, as far as the end, then
    // the end they point to into view. Only that end, so that an article with no line to scroll
    // shows the end asked for. Arrows, keys and the wheel all move this way.
    TMove Lines(std::int32_t direction, std::int64_t count) const;

    // An arrow pressed: one line its way.
    TMove Press(std::int32_t direction) const;

    // A tick of a held arrow's repeat: one line up for kUp, down for anything else, then
    // whichever end is reached into view.
    TMove Repeat(std::int32_t direction) const;

    // Steps of the wheel, up when positive: kLinesPerWheelStep lines a step, as far as the end,
    // then, as for an arrow, the end the wheel turns towards into view. No step asks nothing.
    TMove Wheel(std::int32_t steps) const;

    // The thumb dragged by this many pixels, down when positive: lines in proportion to the
    // travel, stopping at the ends, then whichever end is reached into view. A movement of no
    // pixels asks nothing. Placed again from the lines, the thumb moves by at most the pixels
    // dragged, and the next movement is measured from where it then stands.
    TMove DragBy(std::int32_t pixels) const;
};

}  // namespace ArticleScroll
