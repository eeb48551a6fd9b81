#include "articlescroll/ArticleScroll.h"

#include <algorithm>
#include <cstdlib>

namespace ArticleScroll {

namespace {

// Up to `count` lines up for kUp and down for any other direction, as many as there are before
// the end.
void StepLines(TMove& move, std::int32_t lastLine, std::int32_t direction, std::int64_t count) {
    const bool up = direction == kUp;
    const std::int64_t room = up ? move.line : std::int64_t{lastLine} - move.line;
    const auto lines = static_cast<std::int32_t>(std::max<std::int64_t>(std::min(count, room), 0));
    move.requests.insert(move.requests.end(), static_cast<std::size_t>(lines),
                         up ? TRequest::LineUp : TRequest::LineDown);
    move.line += up ? -lines : lines;
    move.scrolled = lines > 0;
}

void ShowTopIfReached(TMove& move) {
    if (move.line == 0) {
        move.requests.push_back(TRequest::Top);
    }
}

// The last line at the top and a page up: the last screenful, which fills the view.
void ShowBottomIfReached(TMove& move, std::int32_t lastLine) {
    if (move.line == lastLine) {
        move.requests.push_back(TRequest::Bottom);
        move.requests.push_back(TRequest::PageUp);
    }
}

// The end snapping of the arrows, the keys and the wheel: only the end they point to, so that an
// article with no line to scroll shows that end.
void ShowEndTowards(TMove& move, std::int32_t lastLine, std::int32_t direction) {
    if (direction == kUp) {
        ShowTopIfReached(move);
    } else {
        ShowBottomIfReached(move, lastLine);
    }
}

// The end snapping of the repeat and the drag: the top first, so that an article with no line to
// scroll ends showing its end.
void ShowEndsReached(TMove& move, std::int32_t lastLine) {
    ShowTopIfReached(move);
    ShowBottomIfReached(move, lastLine);
}

}  // namespace

std::int32_t LastLine(std::int32_t lineCount) {
    return std::max(lineCount - kLinesPerView, 0);
}

// The product is taken in 64 bits, which no line count overflows; the division is in floating
// point and the result truncated. With no line to scroll the thumb stays at the top.
std::int32_t ThumbTop(std::int32_t line, std::int32_t lastLine) {
    if (lastLine <= 0) {
        return kThumbTop;
    }
    const double travelled = static_cast<double>(std::int64_t{line} * kThumbTravel) / lastLine;
    return static_cast<std::int32_t>(travelled) + kThumbTop;
}

bool TPosition::AtEnd(std::int32_t direction) const {
    return direction == kUp ? line == 0 : line == lastLine;
}

TMove TPosition::Lines(std::int32_t direction, std::int64_t count) const {
    TMove move{.line = line};
    StepLines(move, lastLine, direction, count);
    ShowEndTowards(move, lastLine, direction);
    return move;
}

TMove TPosition::Press(std::int32_t direction) const {
    return Lines(direction, 1);
}

TMove TPosition::Repeat(std::int32_t direction) const {
    TMove move{.line = line};
    StepLines(move, lastLine, direction, 1);
    ShowEndsReached(move, lastLine);
    return move;
}

TMove TPosition::Wheel(std::int32_t steps) const {
    if (steps == 0) {
        return TMove{.line = line};
    }
    return Lines(steps > 0 ? kUp : kDown, std::llabs(std::int64_t{steps}) * kLinesPerWheelStep);
}

// The lines are Trunc(|pixels| x lastLine / travel): the product in 64 bits, the division in
// floating point.
TMove TPosition::DragBy(std::int32_t pixels) const {
    TMove move{.line = line};
    if (pixels == 0) {
        return move;
    }
    const std::int64_t product = std::llabs(std::int64_t{pixels}) * lastLine;
    const auto lines = static_cast<std::int64_t>(static_cast<double>(product) / kThumbTravel);
    StepLines(move, lastLine, pixels < 0 ? kUp : kDown, lines);
    ShowEndsReached(move, lastLine);
    return move;
}

}  // namespace ArticleScroll
