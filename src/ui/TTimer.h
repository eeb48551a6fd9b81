#pragma once

#include <QTimer>

#include "ui/TComponent.h"

namespace Ui {

// A timer that ticks through the message loop while it is enabled, has an
// interval above 0 and a handler. Changing the interval of a running timer
// restarts its period; setting a value it already has changes nothing.
class TTimer : public TComponent {
  public:
    TTimer();

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int interval);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

  private:
    void Update();

    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    TNotifyEvent onTimer_;
};

}  // namespace Ui
