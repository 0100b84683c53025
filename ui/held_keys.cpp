#include "ui/held_keys.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include <QGuiApplication>
#include <QKeyEvent>
#include <xcb/xcb.h>

#include "ui/fresh_keys.h"

namespace tarvolin::ui {

std::optional<bool> KeyStillDownOnDisplay(const QKeyEvent& release) {
    // On X11 a key event's native scan code is the server's key code, 8 to 255.
    const quint32 code = release.nativeScanCode();
    if (code == 0 || code > 255 || !qGuiApp) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return std::nullopt;
    // The server answers after it has sent every event it made before the question, the press
    // half of a repeat pair included.
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!keymap) return std::nullopt;
    return ((keymap->keys[code / 8] >> (code % 8)) & 1) != 0;
}

HeldKeys::HeldKeys(KeyFn press, KeyFn release, StillDownFn stillDown, QObject* parent)
    : QObject(parent), press_(std::move(press)), release_(std::move(release)),
      stillDown_(std::move(stillDown)) {
    timeout_.setSingleShot(true);
    timeout_.setInterval(kWaitMs);
    connect(&timeout_, &QTimer::timeout, this, &HeldKeys::HandOver);
}

void HeldKeys::Take(const QKeyEvent& event) {
    // A flagged repeat, either half: the key is still held.
    if (event.isAutoRepeat()) return;
    const int key = event.key();
    if (event.type() == QEvent::KeyPress) {
        const auto echo = std::find_if(waiting_.begin(), waiting_.end(), [&](const Release& r) {
            return EchoesRelease(event, r.key, r.timestamp);
        });
        if (echo != waiting_.end()) {
            waiting_.erase(echo);
            if (waiting_.empty()) timeout_.stop();
            return;
        }
        HandOver(); // a release that came first goes first
        press_(key, event.modifiers());
        return;
    }
    if (stillDown_ && stillDown_(event).value_or(false)) {
        waiting_.push_back({key, event.modifiers(), event.timestamp()});
        timeout_.start();
        return;
    }
    HandOver();
    release_(key, event.modifiers());
}

void HeldKeys::Forget() {
    waiting_.clear();
    timeout_.stop();
}

void HeldKeys::HandOver() {
    timeout_.stop();
    for (const Release& r : std::exchange(waiting_, {})) release_(r.key, r.modifiers);
}

} // namespace tarvolin::ui
