#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/CursorPlayer.h"
#include "ui/TControl.h"

namespace Ui {

// A control with a widget of its own (push button, rich-text box). Qt
// delivers its mouse input directly, with its own capture; its handlers get
// the same events and coordinates as a drawn control's.
class TWinControl : public TControl {
  public:
    TWinControl(TForm& form, QWidget* widget);
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }
    QWidget* Widget() const { return widget_; }

    bool Focused() const;
    void SetFocus();
    bool TabStop() const;
    void SetTabStop(bool tabStop);

    // The control received the input focus.
    TNotifyEvent OnEnter;

  protected:
    // A widget inside the control's own that receives its mouse input, such
    // as a scroll area's viewport, reports to the same handlers.
    void ForwardMouseOf(QWidget* inner);
    void BoundsChanged(const QRect& oldBounds) override;
    void VisibilityChanged() override;
    void CursorChanged() override;
    void CursorsChanged() override;

  private:
    class EventForwarder;

    QPointer<QWidget> widget_;
    std::unique_ptr<EventForwarder> forwarder_;
    CursorPlayer cursorPlayer_;
};

}  // namespace Ui
