/*
 * Converts Qt mouse events into the button and shift-state values the handlers take.
 */
#include "ui/MouseInput.h"

#include <QGuiApplication>

namespace Ui {

// Extra buttons, such as side buttons, give nullopt.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TMouseButton::mbLeft;
        case Qt::RightButton:
            return TMouseButton::mbRight;
        case Qt::MiddleButton:
            return TMouseButton::mbMiddle;
        default:
            return std::nullopt;
    }
}

TShiftState ToShiftState(const QMouseEvent& event) {
    TShiftState shift = 0;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    // These are the buttons still held, not the event's own button: a left-button release alone
    // yields no ssLeft.
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

// Queries Qt's current button state, ignoring buttons other than left, right and middle.
bool MouseButtonHeld() {
    return (QGuiApplication::mouseButtons() &
            (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) != Qt::NoButton;
}

}  // namespace Ui
