#include "ui/TTimer.h"

#include "ui/TApplication.h"

namespace Ui {

TTimer::TTimer() {
    // Qt's default timers may fire up to 5 % early to share wake-ups; a held
    // arrow must wait its full delay.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // A copy, since the handler may destroy the timer's form.
        const TNotifyEvent handler = onTimer_;
        if (handler) {
            Guarded([&] { handler(this); });
        }
    });
}

void TTimer::Update() {
    timer_.stop();
    if (enabled_ && interval_ > 0 && onTimer_) {
        timer_.start(interval_);
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        Update();
    }
}

void TTimer::SetInterval(int interval) {
    if (interval != interval_) {
        interval_ = interval;
        Update();
    }
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Update();
}

}  // namespace Ui
