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

}  // namespace Ui
