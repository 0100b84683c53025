// Which keys a message box may act on. A key that was already down when a box opened must not act
// in it: the release of a Space held to serve would press OK on "Game Over!" before the player
// has seen it, and a Return held from PLAY would close the high-score board as it repeats. A box
// takes only the keys pressed after it opened.
//
// Telling a held key's repeats from new presses takes care: the keyboard repeats a held key as
// presses flagged as repeats, or on some X servers as release-and-press pairs that share one time
// stamp and carry no flag. So the keyboard is watched from the start of the program, and a press
// counts as new unless it is flagged as a repeat or carries the time stamp of its key's last
// release.
//
// The same watch keeps a held key from running a menu command again and again: Qt's shortcuts
// would take every repeat that reaches them as a new press.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;
class QWidget;

namespace tarvolin::ui {

// Whether a press is the second half of a release-and-press pair in which an X server repeats a
// held key: it carries no repeat flag, but the time stamp of the release of the same key just
// before it. (A player cannot let a key go and press it again within one millisecond; a made-up
// event with no time stamp is never such a half.)
bool EchoesRelease(const QKeyEvent& press, int releasedKey, quint64 releaseStamp);

class FreshKeys : public QObject {
  public:
    // Starts watching the application's keyboard; once is enough, later calls do nothing.
    static void Watch();

    // While it lives, `box` and the widgets in it receive only keys pressed after it was made.
    class Gate {
      public:
        explicit Gate(QWidget& box);
        ~Gate();
        Gate(const Gate&) = delete;
        Gate& operator=(const Gate&) = delete;

      private:
        friend class FreshKeys;
        QWidget& box_;
        QSet<int> fresh_; // pressed since the box opened, and not released
        Gate* outer_;     // the box open before this one, if any
    };

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether a press repeats a key held down: flagged, or the echo of its key's last release.
    bool Repeats(const QKeyEvent& press) const;
    bool Passes(Gate& gate, const QKeyEvent& key) const;

    // The key event being delivered: it passes through here at each receiver on its way.
    struct Seen {
        const QEvent* event = nullptr;
        int type = 0, key = 0;
        quint64 timestamp = 0;
        bool repeat = false;
        bool operator==(const Seen&) const = default;
    };
    Seen seen_;
    bool decided_ = true, blocked_ = false;
    QHash<int, quint64> lastRelease_; // time stamp of each key's last release
    Gate* gate_ = nullptr;
};

} // namespace tarvolin::ui
