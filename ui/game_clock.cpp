/*
 * Connects the shared tick rules of script::TickGate to this window's own time source and
 * WakeTimer, through the callbacks it hands the base.
 */
#include "ui/game_clock.h"

namespace tarvolin::ui {

// The base is built before now_ and timer_, so its callbacks reach them through this only when
// called; arm turns the wake time into a delay from now.
GameClock::GameClock(std::function<bool()> idle, std::function<void()> tick, Now now,
                     QObject* parent)
    : QObject(parent), TickGate({.idle = std::move(idle),
                                 .tick = std::move(tick),
                                 .now = [this] { return now_(); },
                                 .arm = [this](TimePoint at) { timer_.Start(at - now_()); },
                                 .disarm = [this] { timer_.Stop(); }}),
      now_(std::move(now)) {}

} // namespace tarvolin::ui
