#pragma once

#include <QMouseEvent>
#include <optional>

#include "ui/TComponent.h"

namespace Ui {

// The button a Qt event is about, or nothing for buttons the handlers never
// hear of.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);

// Keys and buttons held during a Qt mouse event, as the handlers receive them.
TShiftState ToShiftState(const QMouseEvent& event);

// Whether a mouse button the handlers hear of is held now.
bool MouseButtonHeld();

// Whether a shift state holds a mouse button.
inline bool HoldsMouseButton(TShiftState shift) {
    return (shift & (ssLeft | ssRight | ssMiddle)) != 0;
}

}  // namespace Ui
