#include "ui/fresh_keys.h"

#include <utility>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarvolin::ui {

namespace {
FreshKeys* watch = nullptr;
} // namespace

bool EchoesRelease(const QKeyEvent& press, int releasedKey, quint64 releaseStamp) {
    return press.key() == releasedKey && !press.isAutoRepeat() && press.timestamp() != 0 &&
           press.timestamp() == releaseStamp;
}

void FreshKeys::Watch() {
    if (watch || !QCoreApplication::instance()) return;
    watch = new FreshKeys;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

FreshKeys::Gate::Gate(QWidget& box) : box_(box), outer_(nullptr) {
    Watch();
    if (watch) outer_ = std::exchange(watch->gate_, this);
}

FreshKeys::Gate::~Gate() {
    if (watch && watch->gate_ == this) watch->gate_ = outer_;
}

bool FreshKeys::Repeats(const QKeyEvent& press) const {
    if (press.isAutoRepeat()) return true;
    const auto released = lastRelease_.constFind(press.key());
    return released != lastRelease_.cend() && EchoesRelease(press, press.key(), *released);
}

bool FreshKeys::Passes(Gate& gate, const QKeyEvent& key) const {
    const int k = key.key();
    if (key.type() == QEvent::KeyRelease) {
        // Only the release of a key pressed in the box acts; its real release ends it there.
        if (!gate.fresh_.contains(k)) return false;
        if (!key.isAutoRepeat()) gate.fresh_.remove(k);
        return true;
    }
    if (gate.fresh_.contains(k)) return true;
    if (Repeats(key)) return false;
    gate.fresh_.insert(k);
    return true;
}

bool FreshKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Before a press reaches a window, Qt offers it to the shortcuts of the menus: a repeat is
    // taken here instead, so a held Ctrl+P pauses once. The press then goes on to the window,
    // which drops it as a repeat.
    if (type == QEvent::ShortcutOverride) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (!Repeats(*press)) return false;
        press->accept();
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A key event reaches this filter at each receiver on its way (the window, the focused
    // widget, its parents): it is decided once, at the first widget.
    const Seen seen{key, type, key->key(), key->timestamp(), key->isAutoRepeat()};
    if (seen != seen_) {
        seen_ = seen;
        decided_ = false;
        blocked_ = false;
        if (type == QEvent::KeyRelease && !key->isAutoRepeat())
            lastRelease_.insert(key->key(), key->timestamp());
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!decided_ && widget) {
        decided_ = true;
        if (gate_ && (widget == &gate_->box_ || gate_->box_.isAncestorOf(widget)))
            blocked_ = !Passes(*gate_, *key);
    }
    return blocked_;
}

} // namespace tarvolin::ui
