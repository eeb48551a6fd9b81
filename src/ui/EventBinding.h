#pragma once

#include "ui/TComponent.h"

namespace Ui {

// A form's handler as an event: the member function, called on that form with the event's
// arguments. The forms keep their handlers as members named after control and event, as the
// designer named them; this is what joins the two.
template <class Form, class... Args>
auto Handler(Form& form, void (Form::*handler)(Args...)) {
    return [&form, handler](Args... args) { (form.*handler)(args...); };
}

// The handlers of one control, set in a chain so that building a form's controls lists each
// control's events as a row of its table:
//   Bind(*this, *MenuLabel01).Click(&TItemForm::MenuLabel01Click).MouseMove(...);
template <class Form, class Control>
class TBinding {
  public:
    using NotifyHandler = void (Form::*)(TComponent*);
    using MouseHandler = void (Form::*)(TComponent*, TMouseButton, TShiftState, int, int);
    using MouseMoveHandler = void (Form::*)(TComponent*, TShiftState, int, int);

    TBinding(Form& form, Control& control) : form_(form), control_(control) {}

    TBinding& Click(NotifyHandler handler) { return Set(control_.OnClick, handler); }
    TBinding& MouseDown(MouseHandler handler) { return Set(control_.OnMouseDown, handler); }
    TBinding& MouseMove(MouseMoveHandler handler) { return Set(control_.OnMouseMove, handler); }
    TBinding& MouseUp(MouseHandler handler) { return Set(control_.OnMouseUp, handler); }
    // Windowed controls only: the control received the input focus.
    TBinding& Enter(NotifyHandler handler) { return Set(control_.OnEnter, handler); }

  private:
    template <class Event, class Member>
    TBinding& Set(Event& event, Member handler) {
        event = Handler(form_, handler);
        return *this;
    }

    Form& form_;
    Control& control_;
};

template <class Form, class Control>
TBinding<Form, Control> Bind(Form& form, Control& control) {
    return TBinding<Form, Control>(form, control);
}

}  // namespace Ui
