// The keys as the main window hands them to the game: one press and one release each time the
// player holds a key down, however long. A held Escape pauses once instead of flickering the pause,
// and a held arrow moves the paddle until it is let go.
//
// The keyboard repeats a held key. On Wayland, and on X11 when Qt sees both halves together, the
// repeats come flagged and are dropped. An X server also repeats a key as a release and a press
// with one time stamp and no flag, the press still on its way when the release arrives, and the
// release alone looks like the player letting go. So the display is asked: a key it still holds
// down is being repeated, and its release waits for the press that the server sent right behind
// it; that press carries the release's time stamp, and the two are dropped together. A key the
// display has up was let go, and its release goes to the game at once, so the paddle stops at
// once.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QTimer>

class QKeyEvent;

namespace tarvolin::ui {

// Whether the display holds the key of a release down at this moment: known on X11 for a key
// event that came from the server, unknown (nullopt) elsewhere.
std::optional<bool> KeyStillDownOnDisplay(const QKeyEvent& release);

class HeldKeys : public QObject {
  public:
    using KeyFn = std::function<void(int qtKey, Qt::KeyboardModifiers modifiers)>;
    using StillDownFn = std::function<std::optional<bool>(const QKeyEvent& release)>;

    // press and release are called with the key events the game gets; stillDown asks the display.
    HeldKeys(KeyFn press, KeyFn release, StillDownFn stillDown = KeyStillDownOnDisplay,
             QObject* parent = nullptr);

    // A key press or release that reached the window.
    void Take(const QKeyEvent& event);
    // The window lost the keyboard and releases every key itself: a release still waiting is
    // dropped.
    void Forget();
    // Hands a release still waiting to the game now.
    void HandOver();
    bool Waiting() const { return !waiting_.empty(); }

    // How long a release waits for its press at most. The server has sent the press by the time
    // it answers the question; the wait ends sooner unless the keyboard went elsewhere meanwhile.
    static constexpr int kWaitMs = 100;

  private:
    struct Release {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint64 timestamp;
    };

    KeyFn press_, release_;
    StillDownFn stillDown_;
    std::vector<Release> waiting_; // in the order they came
    QTimer timeout_;
};

} // namespace tarvolin::ui
