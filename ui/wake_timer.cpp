#include "ui/wake_timer.h"

#include <algorithm>
#include <cstdint>

#include <QSocketNotifier>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace tarvolin::ui {

WakeTimer::WakeTimer(std::function<void()> fire, QObject* parent)
    : QObject(parent), fire_(std::move(fire)) {
#ifdef __linux__
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &WakeTimer::Expired);
        return;
    }
#endif
    fallback_.setSingleShot(true);
    fallback_.setTimerType(Qt::PreciseTimer);
    connect(&fallback_, &QTimer::timeout, this, &WakeTimer::Expired);
}

WakeTimer::~WakeTimer() {
#ifdef __linux__
    if (fd_ < 0) return;
    delete notifier_; // it stops watching the descriptor before the descriptor goes
    close(fd_);
#endif
}

void WakeTimer::Start(std::chrono::nanoseconds wait) {
    active_ = true;
#ifdef __linux__
    if (fd_ >= 0) {
        // Setting a time also forgets an expiry not yet read. A time of zero would disarm the
        // timer instead, so a wait that is not positive becomes one nanosecond.
        const long long ns = std::max<long long>(1, wait.count());
        itimerspec when{};
        when.it_value.tv_sec = time_t(ns / 1'000'000'000);
        when.it_value.tv_nsec = long(ns % 1'000'000'000);
        timerfd_settime(fd_, 0, &when, nullptr);
        return;
    }
#endif
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    fallback_.start(int(std::max<decltype(ms)>(0, ms)));
}

void WakeTimer::Stop() {
    active_ = false;
#ifdef __linux__
    if (fd_ >= 0) {
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
        return;
    }
#endif
    fallback_.stop();
}

void WakeTimer::Expired() {
#ifdef __linux__
    // The event loop may report the descriptor readable after the timer was armed again or
    // stopped in the same pass (a key press ran a tick): then there is no expiry to read, and
    // the time it fired for is no longer wanted.
    std::uint64_t expiries = 0;
    if (fd_ >= 0 && read(fd_, &expiries, sizeof expiries) != sizeof expiries) return;
#endif
    active_ = false;
    fire_();
}

} // namespace tarvolin::ui
