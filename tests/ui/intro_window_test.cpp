// The welcome window: its look, its buttons, its keys.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

#include "flow/welcome.h"
#include "model/texts.h"
#include "ui/game_style.h"
#include "ui/intro_window.h"
#include "ui/message_box.h"
#include "ui_support.h"

using tarvolin::ui::IntroWindow;
using tarvolin::uitest::LoggingQtHost;

// Qt Test runs each private slot as a test and calls init before it and cleanup after it, so every
// test starts with a fresh recording host and a freshly shown, active window.
class IntroWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LoggingQtHost> rec;
    std::unique_ptr<IntroWindow> intro;
    // Counts calls of the callback given to the window at construction; init resets it to 0 before
    // the window is built.
    int plays = 0;

    // The application's focus widget, which reaches the intro window's buttons only while that
    // window is active, as init makes sure.
    QWidget* Focused() const { return QApplication::focusWidget(); }

    // Whether the style is told to draw the button's focus frame: the button has the focus,
    // and its window had its focus moved from the keyboard.
    static bool ShowsFocus(QPushButton* button) {
        QStyleOptionButton option;
        // initFrom fills the state from the button and its window, the way a paint would, so a
        // focused button in a window without the keyboard-focus-change attribute yields false.
        option.initFrom(button);
        return (option.state & QStyle::State_HasFocus) &&
               (option.state & QStyle::State_KeyboardFocusChange);
    }

  private slots:
    // Runs once before all tests; every window then paints with the game's style, which the
    // focus-frame checks depend on.
    void initTestCase() { QApplication::setStyle(new tarvolin::ui::GameStyle); }
    void init() {
        rec = std::make_unique<LoggingQtHost>();
        plays = 0;
        // The lambda captures this, so plays counts only this test's presses of PLAY.
        intro = std::make_unique<IntroWindow>(rec->host, [this] { ++plays; });
        intro->ShowCentred();
        // Key clicks sent to Focused() reach the buttons only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(intro.get()));
    }
    void cleanup() {
        // The window was built on rec->host, so it is destroyed before the host.
        intro.reset();
        rec.reset();
    }

    void looksAsDesigned() {
        QCOMPARE(intro->windowTitle(), QString::fromLatin1(tarvolin::kIntroWindowTitle));
        QCOMPARE(intro->size(), QSize(597, 417));
        QCOMPARE(intro->minimumSize(), intro->maximumSize()); // fixed border
        QVERIFY(!(intro->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(intro->windowFlags() & Qt::WindowMinimizeButtonHint));

        // One row per button: its caption, where & marks the access key; its geometry; and its
        // font's pixel size.
        struct Expected {
            QPushButton* button;
            const char* caption;
            QRect place;
            int pixelSize;
        };
        for (const Expected& e :
             {Expected{intro->playButton(), "&PLAY", QRect(10, 328, 81, 33), 21},
              Expected{intro->rulesButton(), "&Rules", QRect(10, 376, 81, 33), 16},
              Expected{intro->exitButton(), "E&xit", QRect(508, 376, 81, 33), 16}}) {
            // Qt Test has no trace of the case in a loop: each check names its button.
            const char* which = e.caption;
            QVERIFY2(e.button->text() == QString::fromLatin1(e.caption), which);
            QVERIFY2(e.button->geometry() == e.place, which);
            QVERIFY2(e.button->font().pixelSize() == e.pixelSize, which);
            QVERIFY2(e.button->font().bold(), which);
            // No button is a default button, so Return and Space act on whichever button has the
            // focus.
            QVERIFY2(!e.button->isDefault(), which);
        }
        // Labels are found by object name; a renamed label fails the QVERIFY below instead of
        // being dereferenced as null.
        auto* title = intro->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("TARVOLIN"));
        QCOMPARE(title->geometry(), QRect(7, 6, 583, 81));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(title->font().pixelSize(), 64);
        auto* byline = intro->findChild<QLabel*>(QStringLiteral("Label2"));
        QVERIFY(byline);
        QCOMPARE(byline->text().toStdString(), tarvolin::kIntroByline);
        QVERIFY(byline->wordWrap());
        auto* edited = intro->findChild<QLabel*>(QStringLiteral("lblEdited"));
        QVERIFY(edited);
        QCOMPARE(edited->text().toStdString(), tarvolin::kIntroEditedBy);
    }

    // Tab steps Play, Rules, Exit in that order, and Backtab steps back one.
    void playHasTheFocusAndTabWalksTheButtons() {
        QCOMPARE(Focused(), intro->playButton());
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), intro->rulesButton());
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), intro->exitButton());
        QTest::keyClick(Focused(), Qt::Key_Backtab);
        QCOMPARE(Focused(), intro->rulesButton());
    }

    void playShowsTheFocusFromTheStart() {
        QPushButton* play = intro->playButton();
        QCOMPARE(Focused(), play);
        QVERIFY(ShowsFocus(play));
        // ... and the game's style draws it: the button looks different without it.
        const QImage shown = play->grab().toImage();
        // Clearing the attribute drops State_KeyboardFocusChange; equal grabs would mean the style
        // ignores it.
        intro->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QVERIFY(shown != play->grab().toImage());
    }

    void playShowsTheFocusAfterARealRulesBox() {
        // A real box takes the keyboard, then gives it back when OK is clicked. The Rules
        // button is clicked with the mouse, and nothing is left of the look from the start.
        rec->whileOpen = [this](const tarvolin::testing::Box& box) {
            // The zero-delay timer fires inside the modal box's own event loop, after ModalBox
            // below has opened it; if no box is modal then, the cast yields null and nothing is
            // clicked.
            QTimer::singleShot(0, [] {
                if (auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    QTest::mouseClick(open->button(QMessageBox::Ok), Qt::LeftButton);
            });
            tarvolin::ui::ModalBox(intro.get(), box.text, box.title);
        };
        // With the attribute cleared and a mouse click, any focus frame shown afterwards comes
        // from how the window handles the box's return.
        intro->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::mouseClick(intro->rulesButton(), Qt::LeftButton);
        QCOMPARE(rec->boxes.size(), 1u);
        intro->activateWindow(); // as the window manager gives the window the keyboard back
        QVERIFY(QTest::qWaitForWindowActive(intro.get()));
        // QTRY_ because the focus can arrive through queued events after activation.
        QTRY_COMPARE(Focused(), intro->playButton());
        QVERIFY(ShowsFocus(intro->playButton()));
    }

    void rulesShowsTheRulesThenFocusesPlay() {
        // The focus starts on Exit, so Play having it afterwards shows that the Rules handler
        // moved it.
        intro->exitButton()->setFocus();
        QTest::mouseClick(intro->rulesButton(), Qt::LeftButton);
        QCOMPARE(rec->boxes.size(), 1u);
        QCOMPARE(rec->boxes[0].title, std::string(tarvolin::kRulesTitle));
        QCOMPARE(rec->boxes[0].text, tarvolin::kRulesText);
        QCOMPARE(Focused(), intro->playButton());
        QCOMPARE(plays, 0);
        // Showing the rules neither starts a game nor ends the program.
        QCOMPARE(rec->endCount, 0);
    }

    // Each row gives a key, its modifiers, and how many rules boxes, program ends and plays must
    // follow; adding Shift to Ctrl+R or Ctrl+X must do nothing.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("rulesBoxes");
        QTest::addColumn<int>("ends");
        QTest::addColumn<int>("plays");
        const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
        const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
        const auto none = Qt::KeyboardModifiers();
        QTest::newRow("ctrl+r") << int(Qt::Key_R) << ctrl << 1 << 0 << 0;
        QTest::newRow("ctrl+shift+r")
            << int(Qt::Key_R) << (ctrl | Qt::ShiftModifier) << 0 << 0 << 0;
        QTest::newRow("ctrl+x") << int(Qt::Key_X) << ctrl << 0 << 1 << 0;
        QTest::newRow("ctrl+shift+x")
            << int(Qt::Key_X) << (ctrl | Qt::ShiftModifier) << 0 << 0 << 0;
        QTest::newRow("alt+r") << int(Qt::Key_R) << alt << 1 << 0 << 0;
        QTest::newRow("alt+x") << int(Qt::Key_X) << alt << 0 << 1 << 0;
        QTest::newRow("alt+p") << int(Qt::Key_P) << alt << 0 << 0 << 1;
        // Return and Space go to the focused button, which init leaves on Play.
        QTest::newRow("enter on play") << int(Qt::Key_Return) << none << 0 << 0 << 1;
        QTest::newRow("space on play") << int(Qt::Key_Space) << none << 0 << 0 << 1;
        QTest::newRow("a letter") << int(Qt::Key_Q) << none << 0 << 0 << 0;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, rulesBoxes);
        QFETCH(int, ends);
        // This column shadows the member plays, so the check below reads this->plays.
        QFETCH(int, plays);
        QTest::keyClick(Focused(), Qt::Key(key), modifiers);
        // An access key presses its button the way a click looks: after a short delay.
        if (modifiers & Qt::AltModifier) QTest::qWait(250);
        QCOMPARE(int(rec->boxes.size()), rulesBoxes);
        QCOMPARE(rec->endCount, ends);
        QCOMPARE(this->plays, plays);
        // After a rules box, Play has the focus and shows its frame.
        if (rulesBoxes) {
            QCOMPARE(Focused(), intro->playButton());
            QVERIFY(ShowsFocus(intro->playButton()));
        }
    }

    void playClosesTheWindowAndOpensTheGame() {
        QTest::mouseClick(intro->playButton(), Qt::LeftButton);
        QCOMPARE(plays, 1);
        QVERIFY(!intro->isVisible());
        QCOMPARE(rec->endCount, 0); // closing for PLAY does not end the program
    }

    void exitAndTheCloseBoxEndTheProgram() {
        QTest::mouseClick(intro->exitButton(), Qt::LeftButton);
        QCOMPARE(rec->endCount, 1);
        // close() ends the program the same way Exit does; endCount reaching 2 shows that each end
        // is counted.
        intro->close();
        QCOMPARE(rec->endCount, 2);
        QCOMPARE(plays, 0);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot.
QTEST_MAIN(IntroWindowTest)
#include "intro_window_test.moc"
