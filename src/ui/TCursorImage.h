#pragma once

#include <QCursor>
#include <memory>
#include <vector>

namespace Ui {

// One step of a cursor's animation: the image with its hotspot, and how
// long it stays before the next step.
struct TCursorFrame {
    QCursor cursor;
    int durationMs = 0;
};

// A cursor loaded from a file: one frame for a static cursor, the steps in
// playing order for an animated one.
class TCursorImage {
  public:
    explicit TCursorImage(std::vector<TCursorFrame> frames) : frames_(std::move(frames)) {}

    const std::vector<TCursorFrame>& Frames() const { return frames_; }
    bool Animated() const { return frames_.size() > 1; }

  private:
    std::vector<TCursorFrame> frames_;
};

// What the screen's cursor table holds; an empty handle is no cursor.
using TCursorHandle = std::shared_ptr<const TCursorImage>;

}  // namespace Ui
