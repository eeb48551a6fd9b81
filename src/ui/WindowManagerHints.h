#pragma once

class QWidget;

namespace Ui {

// What X11 window managers and task bars read about the forms a form owns,
// which Qt does not write for ordinary top-level windows. An owned form is
// transient for its owner, so that window managers keep it above the owner
// and minimise and restore it with it, and it is marked to be left out of
// task bars, which show the program once, by its main form: some task bars
// leave out transient windows, others only marked ones. Without an X11
// display (Qt's offscreen platform, Wayland) these do nothing.

// Marks the window to be left out of task bars. Call it before the window is
// mapped, while its state is still the program's to write; Qt keeps what it
// finds there when it maps the window.
void KeepOutOfTaskBars(QWidget& window);

// Names the owner's window as the one this window is transient for, once
// both have one; for a window without an owner, nothing. Qt removes the hint
// whenever it maps an ordinary window, so call it after showing the window,
// and again once the owner has been shown, for a window shown before it: a
// window manager links a transient window only to an owner it manages.
void SetTransientForOwner(QWidget& window);

}  // namespace Ui
