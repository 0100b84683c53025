// The mapping of Qt's key events to the game's key codes and modifier bits.
#include <QtTest>

#include "ui/keymap.h"

using tarvolin::ui::GameKey;
using tarvolin::ui::MapKey;

// Checks that MapKey turns a Qt key and modifier set into a GameKey code and a shift value, one
// data row per case.
class KeymapTest : public QObject {
    Q_OBJECT
  private slots:
    void maps_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        // A default-constructed flag set: no modifiers.
        const Qt::KeyboardModifiers none;
        // The keys the game tests.
        QTest::newRow("left") << int(Qt::Key_Left) << none << 37 << 0;
        QTest::newRow("right") << int(Qt::Key_Right) << none << 39 << 0;
        QTest::newRow("space") << int(Qt::Key_Space) << none << 32 << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << 27 << 0;
        // Ctrl alone gives shift 2.
        QTest::newRow("ctrl+x") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << 88 << 2;
        QTest::newRow("ctrl+r") << int(Qt::Key_R) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << 82 << 2;
        QTest::newRow("ctrl+f9") << int(Qt::Key_F9) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                 << 120 << 2;
        // Modifier bits add up; the keypad flag is not one of them.
        QTest::newRow("ctrl+shift+x")
            << int(Qt::Key_X) << (Qt::ControlModifier | Qt::ShiftModifier) << 88 << 3;
        // Alt alone gives 4, so with Shift as 1, Ctrl+Shift adds up to 3 and all three modifiers
        // to 7.
        QTest::newRow("alt+left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier)
                                  << 37 << 4;
        QTest::newRow("shift+ctrl+alt+space")
            << int(Qt::Key_Space) << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
            << 32 << 7;
        // Keypad left gives the same code and shift as plain left.
        QTest::newRow("keypad left")
            << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 37 << 0;
        // Other keys still have their numbers: any key pressed stops the paddle.
        QTest::newRow("ctrl key") << int(Qt::Key_Control)
                                  << Qt::KeyboardModifiers(Qt::ControlModifier) << 17 << 2;
        // Pressing a modifier key itself yields its own code together with its bit.
        QTest::newRow("alt key") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << 18
                                 << 4;
        QTest::newRow("letter a") << int(Qt::Key_A) << none << 65 << 0;
        QTest::newRow("shift+a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 65
                                 << 1;
        // Qt reports the shifted character, yet the expected code is 49, the value of Qt::Key_1,
        // not the value of the exclamation mark.
        QTest::newRow("shift+1 arrives as !")
            << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 49 << 1;
        // F1 through F12 run in sequence, 112 to 123.
        QTest::newRow("f1") << int(Qt::Key_F1) << none << 112 << 0;
        QTest::newRow("f12") << int(Qt::Key_F12) << none << 123 << 0;
        QTest::newRow("enter") << int(Qt::Key_Return) << none << 13 << 0;
        // With the keypad flag, 5 gets a code of its own, unlike the arrows, which keep theirs.
        QTest::newRow("keypad 5") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << 101 << 0;
        // The expected code differs from Qt's own value for the comma key.
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << 188 << 0;
        // A key with no mapping gives code 0 and shift 0.
        QTest::newRow("unknown key") << int(Qt::Key_VolumeUp) << none << 0 << 0;
    }
    void maps() {
        QFETCH(int, qtKey);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, code);
        QFETCH(int, shift);
        const GameKey key = MapKey(qtKey, modifiers);
        QCOMPARE(key.code, code);
        QCOMPARE(key.shift, shift);
    }
};

// No QApplication is created; MapKey is called without one.
QTEST_APPLESS_MAIN(KeymapTest)
#include "keymap_test.moc"
