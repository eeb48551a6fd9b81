/*
 * Wraps a Qt widget as a control. The constructor parents the widget to the form and installs an
 * EventForwarder as its event filter. The forwarder turns focus, key and mouse events into the
 * control's handlers, calling each through Guarded on a copy of the handler. Changes of bounds,
 * visibility and cursor are pushed on to the widget. widget_ is a QPointer, so it reads null once
 * Qt has deleted the widget, and every method checks it before use.
 */
#include "ui/TWinControl.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/MouseInput.h"
#include "ui/TApplication.h"
#include "ui/TForm.h"

namespace Ui {

class TWinControl::EventForwarder : public QObject {
  public:
    explicit EventForwarder(TWinControl& control) : control_(control) {}

  protected:
    // Only a key the form takes is consumed; focus and mouse events still reach the widget after
    // the handlers have run.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
                Forward(control_.OnEnter);
                break;
            // The form hears a key from the keyboard before the control that
            // has the focus, Tab included. A key the form leaves alone may
            // come back to it when the control passes it on; a handler that
            // did not use a key does nothing with it the second time either.
            case QEvent::KeyPress:
                // The filter may also watch inner widgets. The form therefore sees a key only from
                // the object that holds the window's focus, not from every object the filter
                // watches.
                if (control_.Widget()->window()->focusWidget() == watched &&
                    control_.Form().KeyDown(static_cast<const QKeyEvent&>(*event))) {
                    return true;
                }
                break;
            case QEvent::MouseMove:
                ForwardMove(static_cast<QMouseEvent&>(*event));
                break;
            case QEvent::MouseButtonPress:
            // A double click reaches OnMouseDown as one more press.
            case QEvent::MouseButtonDblClick:
                ForwardButton(control_.OnMouseDown, static_cast<QMouseEvent&>(*event));
                break;
            case QEvent::MouseButtonRelease:
                ForwardButton(control_.OnMouseUp, static_cast<QMouseEvent&>(*event));
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Forward(const TNotifyEvent& handler) {
        // The call runs on a copy, so it does not rely on the member staying unchanged while the
        // handler runs.
        if (const TNotifyEvent copy = handler) {
            Guarded([&] { copy(&control_); });
        }
    }

    void ForwardMove(const QMouseEvent& event) {
        if (const TMouseMoveEvent copy = control_.OnMouseMove) {
            const QPoint p = event.position().toPoint();
            Guarded([&] { copy(&control_, ToShiftState(event), p.x(), p.y()); });
        }
    }

    void ForwardButton(const TMouseEvent& handler, const QMouseEvent& event) {
        const std::optional<TMouseButton> button = ToMouseButton(event.button());
        // A button that ToMouseButton cannot name raises no event.
        if (!button) {
            return;
        }
        if (const TMouseEvent copy = handler) {
            const QPoint p = event.position().toPoint();
            Guarded([&] { copy(&control_, *button, ToShiftState(event), p.x(), p.y()); });
        }
    }

    TWinControl& control_;
};

TWinControl::TWinControl(TForm& form, QWidget* widget)
    : TControl(form),
      widget_(widget),
      forwarder_(std::make_unique<EventForwarder>(*this)),
      cursorPlayer_(*widget) {
    // The widget is parented first because setGeometry is relative to the parent; this puts the
    // bounds in form coordinates.
    widget_->setParent(&form);
    // With tracking on, moves arrive even when no button is held.
    widget_->setMouseTracking(true);
    widget_->installEventFilter(forwarder_.get());
    widget_->setGeometry(BoundsRect());
    // Windowed controls lie above the drawn ones, later ones above earlier.
    widget_->raise();
    widget_->setVisible(Visible());
    cursorPlayer_.Show(Cursor());
}

TWinControl::~TWinControl() {
    if (widget_) {
        // The filter comes off before deletion, so events sent while the widget is torn down do
        // not reach the handlers of a control that is being destroyed.
        widget_->removeEventFilter(forwarder_.get());
        delete widget_.data();
    }
}

void TWinControl::ForwardMouseOf(QWidget* inner) {
    inner->setMouseTracking(true);
    inner->installEventFilter(forwarder_.get());
}

bool TWinControl::Focused() const {
    return widget_ && widget_->hasFocus();
}

void TWinControl::SetFocus() {
    if (widget_) {
        widget_->setFocus(Qt::OtherFocusReason);
    }
}

bool TWinControl::TabStop() const {
    // StrongFocus includes the Tab bit and ClickFocus does not.
    return widget_ && widget_->focusPolicy() & Qt::TabFocus;
}

void TWinControl::SetTabStop(bool tabStop) {
    if (widget_) {
        // With the tab stop off, ClickFocus remains, so a click still gives the widget the focus.
        widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TWinControl::BoundsChanged(const QRect& oldBounds) {
    (void)oldBounds;
    if (widget_) {
        widget_->setGeometry(BoundsRect());
    }
}

void TWinControl::VisibilityChanged() {
    if (widget_) {
        widget_->setVisible(Visible());
    }
}

void TWinControl::CursorChanged() {
    cursorPlayer_.Show(Cursor());
}

void TWinControl::CursorsChanged() {
    cursorPlayer_.Refresh();
}

}  // namespace Ui
