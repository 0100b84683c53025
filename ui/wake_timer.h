// The game clock's timer: single-shot, and on time to a few microseconds where the system allows.
//
// A QTimer counts whole milliseconds, and Qt's event loop on Linux rounds its own wait up to the
// next millisecond as well, so a tick armed with one ran up to two milliseconds after its regular
// time, late by a different amount each time: the ball moved in uneven steps although every
// second held its 64 ticks. On Linux this timer is a timerfd, which the event loop watches as it
// watches any socket; the kernel wakes the loop at the nanosecond it was set for, plus its timer
// slack (50 us for an ordinary thread). Elsewhere, or when no timerfd can be had, it is a precise
// QTimer armed for the wait rounded up to the millisecond, so it never fires early.
#pragma once

#include <chrono>
#include <functional>

#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace tarvolin::ui {

class WakeTimer : public QObject {
  public:
    explicit WakeTimer(std::function<void()> fire, QObject* parent = nullptr);
    ~WakeTimer() override;
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;

    // Fires once, `wait` from now; at the event loop's next pass when the wait is not positive.
    // Arming it again replaces the time before.
    void Start(std::chrono::nanoseconds wait);
    void Stop();
    bool Active() const { return active_; }
    // Whether the timer has the sub-millisecond resolution (a timerfd) or counts milliseconds.
    bool Precise() const { return fd_ >= 0; }

  private:
    void Expired();

    std::function<void()> fire_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer fallback_;
    bool active_ = false;
};

} // namespace tarvolin::ui
