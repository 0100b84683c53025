// Games played in the real main window are replayed exactly by the scenario runner: each game is
// recorded as the window plays it (its clock driven tick by tick, keys, pauses, menus, boxes), its
// recording run through the runner's script engine, and the two final models compared field by
// field. A difference is a fault in the window's machinery between the player and the handlers.
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "model/texts.h"
#include "recorded_window.h"
#include "scores/pending.h"
#include "testkit/pilot.h"

#include <filesystem>

using tarvolin::testing::Contents;
using tarvolin::uitest::RecordedWindow;

class ReplayTest : public QObject {
    Q_OBJECT

  private slots:
    // Keys, pauses, speed changes, a menu held open, boxes in play and from a tick (the rules,
    // the board, "Game Over!"), lost balls served with Space while the clock slept, New Game
    // over a game in progress, and the window closed with a game in progress.
    void aGameOfEveryKindOfEvent() {
        RecordedWindow r;
        r.rec.folder.Write(tarvolin::testing::kScoresFile, "300\r\n250\r\n");
        r.rec.folder.Write(tarvolin::testing::kNamesFile, "\"ZED\"\r\n\"YVES\"\r\n");
        r.w->Load();
        r.Ticks(5);
        r.Choose("mnuVfast");
        r.Choose("mnuNew");
        r.Ticks(20);
        r.Key(QEvent::KeyPress, Qt::Key_Right); // its tick runs at once
        r.Ticks(15);
        r.Key(QEvent::KeyRelease, Qt::Key_Right);
        r.Tap(Qt::Key_Escape); // pause: the clock goes to sleep
        r.Ticks(10);
        r.Tap(Qt::Key_Escape); // resume
        r.Ticks(7);

        // A menu held open holds the game; a speed chosen meanwhile counts from then on.
        QMenuBar* bar = r.w->menuBar();
        bar->setActiveAction(bar->actions()[1]);
        QTRY_VERIFY(bar->actions()[1]->menu()->isVisible());
        r.Key(QEvent::KeyPress, Qt::Key_Left);
        r.Ticks(10);
        r.Choose("mnuSlow");
        bar->actions()[1]->menu()->hide();
        r.Ticks(12);
        r.Choose("mnuRules"); // pauses the game, then the box
        r.Tap(Qt::Key_Escape);
        r.Key(QEvent::KeyPress, Qt::Key_Left);
        r.Ticks(9);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(r.w->Playfield(), &out); // the held arrow is let go

        // Three balls lost, each served again with Space while the clock slept at the prompt.
        for (int ball = 0; ball < 3 && r.g().mnuEnd.Enabled; ++ball) {
            QVERIFY(r.TicksUntil(
                [&r] { return r.g().lblContinue.Visible || !r.g().mnuEnd.Enabled; }, 20000));
            if (!r.g().mnuEnd.Enabled) break;
            r.Ticks(3);
            QVERIFY(r.w->Clock().Sleeping());
            r.Tap(Qt::Key_Space);
        }
        QVERIFY(r.TicksUntil([&r] { return !r.g().mnuEnd.Enabled; }, 20000));
        QCOMPARE(r.rec.boxes[r.rec.boxes.size() - 3].text, std::string(tarvolin::kGameOverText));

        r.Choose("mnuNew");
        r.Ticks(30);
        r.Choose("mnuHigh"); // the board in play pauses it
        r.Choose("mnuAbout");
        r.Tap(Qt::Key_Escape);
        r.Ticks(40);
        r.Choose("mnuNew"); // saves the game in progress
        r.Ticks(25);
        r.w->close(); // and so does the close box
        QVERIFY(r.g().Ended);
        const QString difference = r.Replay();
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The pilot plays on through cleared levels, then quits with Ctrl+X.
    void thePilotThroughSeveralLevels() {
        RecordedWindow r;
        r.w->Load();
        r.Choose("mnuFastPaddle");
        r.Choose("mnuNew");
        int held = 0;
        auto want = [&r, &held](int key) {
            if (key == held) return;
            if (held) r.Key(QEvent::KeyRelease, held);
            if (key) r.Key(QEvent::KeyPress, key);
            held = key;
        };
        const bool reached = r.TicksUntil(
            [&] {
                const std::int16_t code =
                    tarvolin::pilot::Follow(r.g(), tarvolin::pilot::VaryingAim(r.g()));
                want(code == tarvolin::key::Left    ? Qt::Key_Left
                     : code == tarvolin::key::Right ? Qt::Key_Right
                     : code == tarvolin::key::Space ? Qt::Key_Space
                                                    : 0);
                return r.g().Level >= 4 || !r.g().mnuEnd.Enabled;
            },
            200000);
        QVERIFY2(reached && r.g().Level >= 4,
                 qPrintable(QString::fromStdString(r.g().lblLevel.Caption)));
        r.Ticks(50);
        r.Key(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(r.g().Ended);
        const QString difference = r.Replay();
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The recording starts from the table as the window's first board read it, with the entry
    // another copy left waiting for the lock merged in, not from the files as they lay in the
    // folder; so the game's save, which reads that entry into the game, replays alike.
    void aGameBeginsFromTheTableItsBoardRead() {
        RecordedWindow r;
        r.rec.folder.Write(tarvolin::testing::kScoresFile, "0\r\n0\r\n0\r\n0\r\n0\r\n700\r\n");
        r.rec.folder.Write(tarvolin::testing::kNamesFile,
                           "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"CARL\"\r\n");
        QVERIFY(!tarvolin::WritePendingEntry(r.rec.folder.str(),
                                             {tarvolin::NewEntryKey(), 2, 900, "ANNA", {}}));
        r.w->Load();
        const std::string start = r.path + ".start/";
        QVERIFY(
            Contents(start + tarvolin::testing::kNamesFile)
                .starts_with("\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"ANNA\"\r\n\"CARL\"\r\n"));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(start),
                               std::filesystem::directory_iterator()),
                 std::ptrdiff_t{2});
        r.Choose("mnuNew");
        r.Ticks(30);
        r.Choose("mnuEnd"); // the save reads the table into the game, ANNA's entry with it
        QCOMPARE(r.g().HighScoreNames[6], std::string("ANNA"));
        r.w->close();
        const QString difference = r.Replay();
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A key that wakes the sleeping clock gets its tick at once, before any timer fires; the
    // recording has the press, then that tick.
    void keysThatWakeTheSleepingClock() {
        RecordedWindow r;
        r.w->Load();
        r.Choose("mnuNew");
        r.Ticks(10);
        r.Tap(Qt::Key_Escape);
        r.Ticks(2);
        QVERIFY(r.w->Clock().Sleeping());
        r.Key(QEvent::KeyPress, Qt::Key_Right); // paused: nothing to do, it sleeps on
        QVERIFY(r.w->Clock().Sleeping());
        const std::int32_t steps = r.g().StepCount;
        r.Key(QEvent::KeyPress, Qt::Key_Escape); // resume
        QVERIFY(!r.w->Clock().Sleeping());
        QCOMPARE(r.g().StepCount, steps + 2); // one tick, two steps, with no timer fired
        r.Ticks(20);
        r.Key(QEvent::KeyRelease, Qt::Key_Escape);
        r.Key(QEvent::KeyRelease, Qt::Key_Right);
        r.Ticks(5);
        r.Key(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier); // an unknown key stops the paddle
        r.Ticks(5);
        r.w->close();
        const QString difference = r.Replay();
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const std::string text = Contents(r.path);
        // The waking tick and the twenty after it are one run of ticks.
        QVERIFY(text.find("keydown 27 0\ntick 21\n") != std::string::npos);
    }

    // A game the window paused because the player left it replays: the pause is handed over as
    // the menu's Pause command.
    void aPauseOnLeavingReplays() {
        RecordedWindow r;
        r.w->Load();
        r.Choose("mnuNew");
        r.Ticks(30);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTRY_VERIFY(r.g().mnuPause.Checked);
        r.Ticks(10);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        r.Tap(Qt::Key_Escape); // the player is back and resumes
        r.Ticks(30);
        r.w->close();
        const QString difference = r.Replay();
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(Contents(r.path).find("\nclick mnuPause\n") != std::string::npos);
    }
};

QTEST_MAIN(ReplayTest)
#include "replay_test.moc"
