// The main window's keyboard filter: whatever way the keyboard repeats a held key, the game gets
// one press and one release for each hold, and a key let go is released at once.
#include <QtTest>

#include "ui/held_keys.h"

using tarvolin::ui::HeldKeys;

namespace {

// One key event as it reaches the window, and what the display would answer about its key.
struct Step {
    bool press;
    Qt::Key key;
    quint64 timestamp;
    bool flagged = false;   // Qt marked it as a repeat
    bool stillDown = false; // for a release: the display holds the key down
};

Step Press(Qt::Key key, quint64 ms, bool flagged = false) {
    return {true, key, ms, flagged, false};
}
Step Release(Qt::Key key, quint64 ms, bool stillDown = false, bool flagged = false) {
    return {false, key, ms, flagged, stillDown};
}

// A filter that writes what the game gets ("+Esc", "-Esc") into a list.
struct Game {
    QStringList got;
    bool answer = false;
    HeldKeys keys{[this](int key, Qt::KeyboardModifiers) { got << "+" + Name(key); },
                  [this](int key, Qt::KeyboardModifiers) { got << "-" + Name(key); },
                  [this](const QKeyEvent&) { return std::optional<bool>(answer); }};

    static QString Name(int key) { return QKeySequence(key).toString(); }
    void Take(const Step& s) {
        answer = s.stillDown;
        QKeyEvent event(s.press ? QEvent::KeyPress : QEvent::KeyRelease, s.key, Qt::NoModifier,
                        QString(), s.flagged);
        event.setTimestamp(s.timestamp);
        keys.Take(event);
    }
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class HeldKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void oneHoldIsOnePressAndOneRelease_data() {
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<QStringList>("got");
        const auto esc = Qt::Key_Escape, left = Qt::Key_Left, right = Qt::Key_Right;
        // Wayland, and X11 when Qt sees both halves of a pair: every repeat flagged.
        QTest::newRow("flagged repeats")
            << std::vector<Step>{Press(esc, 1000),       Release(esc, 1660, true, true),
                                 Press(esc, 1660, true), Release(esc, 1700, true, true),
                                 Press(esc, 1700, true), Release(esc, 1750)}
            << QStringList{"+Esc", "-Esc"};
        // X11: unflagged pairs with one time stamp, the key still down on the display.
        QTest::newRow("same-stamp pairs")
            << std::vector<Step>{Press(esc, 1000), Release(esc, 1660, true),
                                 Press(esc, 1660), Release(esc, 1700, true),
                                 Press(esc, 1700), Release(esc, 1750)}
            << QStringList{"+Esc", "-Esc"};
        QTest::newRow("a real release, later a real press")
            << std::vector<Step>{Press(esc, 1000), Release(esc, 1100), Press(esc, 1400),
                                 Release(esc, 1500)}
            << QStringList{"+Esc", "-Esc", "+Esc", "-Esc"};
        // The display still held the key because it was pressed again at once: the new press
        // has a time of its own, so the release goes first and the press after it.
        QTest::newRow("a release the display holds, then a new press")
            << std::vector<Step>{Press(left, 1000), Release(left, 1100, true), Press(left, 1103)}
            << QStringList{"+Left", "-Left", "+Left"};
        QTest::newRow("two keys interleaved")
            << std::vector<Step>{Press(left, 1000), Press(right, 1100),   Release(left, 1660, true),
                                 Press(left, 1660), Release(right, 1680), Release(left, 1700, true),
                                 Press(left, 1700), Release(left, 1720)}
            << QStringList{"+Left", "+Right", "-Right", "-Left"};
        // A release of another key keeps its place behind one that waited.
        QTest::newRow("a waiting release goes before a later one")
            << std::vector<Step>{Press(left, 1000), Press(right, 1010), Release(left, 1100, true),
                                 Release(right, 1101)}
            << QStringList{"+Left", "+Right", "-Left", "-Right"};
        // A pair whose press carries another time stamp is no pair; nor is one of another key.
        QTest::newRow("a press of another key or time is a press")
            << std::vector<Step>{Press(esc, 1000), Release(esc, 1660, true), Press(left, 1660)}
            << QStringList{"+Esc", "-Esc", "+Left"};
    }
    void oneHoldIsOnePressAndOneRelease() {
        QFETCH(std::vector<Step>, steps);
        QFETCH(QStringList, got);
        Game game;
        for (const Step& s : steps) game.Take(s);
        QCOMPARE(game.got, got);
        QVERIFY(!game.keys.Waiting());
    }

    // Off X11 (or for a made-up event) nothing is known of the display: a release goes at once.
    void anUnknownDisplayReleasesAtOnce() {
        QStringList got;
        HeldKeys keys([&](int, Qt::KeyboardModifiers) { got << "+"; },
                      [&](int, Qt::KeyboardModifiers) { got << "-"; },
                      [](const QKeyEvent&) { return std::optional<bool>(); });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
        keys.Take(press);
        keys.Take(release);
        QCOMPARE(got, (QStringList{"+", "-"}));
    }

    // A release whose press never comes (the keyboard went elsewhere) is not lost.
    void aWaitingReleaseIsHandedOverAfterAWhile() {
        Game game;
        game.Take(Press(Qt::Key_Left, 1000));
        game.Take(Release(Qt::Key_Left, 1100, true));
        QCOMPARE(game.got, QStringList{"+Left"});
        QTRY_COMPARE_WITH_TIMEOUT(game.got, (QStringList{"+Left", "-Left"}),
                                  HeldKeys::kWaitMs * 10);
        QVERIFY(!game.keys.Waiting());
    }

    // The window lost the keyboard and released the keys itself: nothing more comes later.
    void forgottenReleasesAreNotHandedOver() {
        Game game;
        game.Take(Press(Qt::Key_Left, 1000));
        game.Take(Release(Qt::Key_Left, 1100, true));
        game.keys.Forget();
        QTest::qWait(HeldKeys::kWaitMs * 2);
        QCOMPARE(game.got, QStringList{"+Left"});
    }
};

QTEST_MAIN(HeldKeysTest)
#include "held_keys_test.moc"
