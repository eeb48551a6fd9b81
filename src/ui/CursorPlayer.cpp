/*
 * Shows one cursor number's cursor on a widget. An animated cursor plays through a single-shot
 * timer that is restarted with each frame's own duration. Show and Refresh both go through
 * ShowHandle, which always restarts at the first frame.
 */
#include "ui/CursorPlayer.h"

#include <QWidget>
#include <algorithm>

#include "ui/TScreen.h"

namespace Ui {
namespace {

// A cursor file may claim frames of no duration; playing them as fast as the
// timer allows would keep the program busy for nothing.
constexpr int kShortestFrameMs = 10;

// A frame claiming 0 ms is held for 10 ms.
int FrameDuration(const TCursorFrame& frame) {
    return std::max(frame.durationMs, kShortestFrameMs);
}

}  // namespace

CursorPlayer::CursorPlayer(QWidget& widget) : widget_(widget) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { NextFrame(); });
}

void CursorPlayer::Show(int cursorNumber) {
    if (cursorNumber == number_) {
        return;
    }
    number_ = cursorNumber;
    ShowHandle(Screen().Cursors(cursorNumber));
}

void CursorPlayer::Refresh() {
    // Clearing the handle makes ShowHandle restart even when the table hands back the same handle.
    handle_ = nullptr;
    ShowHandle(Screen().Cursors(number_));
}

void CursorPlayer::ShowHandle(TCursorHandle handle) {
    if (handle == handle_ && handle) {
        return;
    }
    timer_.stop();
    handle_ = std::move(handle);
    frame_ = 0;
    if (!handle_ || handle_->Frames().empty()) {
        widget_.setCursor(Qt::ArrowCursor);
        return;
    }
    widget_.setCursor(handle_->Frames().front().cursor);
    if (handle_->Animated()) {
        timer_.start(FrameDuration(handle_->Frames().front()));
    }
}

void CursorPlayer::NextFrame() {
    const auto& frames = handle_->Frames();
    // Wraps after the last frame: with 3 frames, frame 2 is followed by frame 0.
    frame_ = (frame_ + 1) % frames.size();
    widget_.setCursor(frames[frame_].cursor);
    timer_.start(FrameDuration(frames[frame_]));
}

}  // namespace Ui
