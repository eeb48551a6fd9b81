#pragma once

#include <QTimer>

#include "ui/TCursorImage.h"

class QWidget;

namespace Ui {

// Shows a cursor number's cursor on one widget, playing its frames when it
// is animated. A number without a cursor shows the standard arrow: set
// explicitly, because a Qt child would otherwise inherit its parent's.
class CursorPlayer {
  public:
    explicit CursorPlayer(QWidget& widget);

    // Looks the number up in the screen's cursor table.
    void Show(int cursorNumber);
    // Looks the current number up again, after the table changed.
    void Refresh();

  private:
    void ShowHandle(TCursorHandle handle);
    void NextFrame();

    QWidget& widget_;
    QTimer timer_;
    int number_ = -1;
    TCursorHandle handle_;
    std::size_t frame_ = 0;
};

}  // namespace Ui
