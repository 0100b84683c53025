// The main window: its menus against the model, the keyboard reaching the handlers, the frame
// it draws, the pointer, the message boxes and the pace of the game timer.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "ui/game_style.h"
#include "ui/game_view.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui_support.h"

using tarvolin::Game;
using tarvolin::ui::GameClock;
using tarvolin::ui::MainWindow;
using tarvolin::script::TickPace;
using tarvolin::uitest::LoggingQtHost;

namespace {

bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour of a picture at its centre, at the device pixel ratio of a drawn frame.
QColor PictureCentre(const char* name, qreal dpr) {
    const QImage image = tarvolin::ui::LoadPicture(QString::fromLatin1(name), dpr).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A frame of the playfield, read by logical pixel.
struct Frame {
    QImage image;
    qreal dpr;
    explicit Frame(QWidget* view) : image(view->grab().toImage()), dpr(image.devicePixelRatio()) {}
    QColor At(qreal x, qreal y) const { return image.pixelColor(int(x * dpr), int(y * dpr)); }
    // Device pixels near a colour inside a rectangle of logical pixels.
    int Count(const QRect& r, const QColor& colour) const {
        int n = 0;
        for (int y = int(r.top() * dpr); y < int((r.bottom() + 1) * dpr); ++y)
            for (int x = int(r.left() * dpr); x < int((r.right() + 1) * dpr); ++x)
                if (Near(image.pixelColor(x, y), colour, 40)) ++n;
        return n;
    }
};

// Counts the paints of a widget and the area they covered.
struct PaintCounter : QObject {
    int paints = 0;
    QRect lastArea;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            lastArea = static_cast<QPaintEvent*>(e)->rect();
        }
        return false;
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LoggingQtHost> rec;
    std::unique_ptr<MainWindow> w;
    // The game clock's time in the tests that drive it by hand: it stands still unless moved.
    GameClock::TimePoint now{std::chrono::seconds(1000)};
    GameClock::Now Fake() {
        return [this] { return now; };
    }

    Game& g() { return w->game(); }
    void Choose(const char* name) { w->Action(name)->trigger(); }
    QWidget* View() { return static_cast<QWidget*>(w->view()); }
    void Send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods = {},
              bool autoRepeat = false) {
        QKeyEvent event(type, key, mods, QString(), autoRepeat);
        QApplication::sendEvent(View(), &event);
    }
    void ShowActive() {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        View()->setFocus();
    }

  private slots:
    void initTestCase() { QApplication::setStyle(new tarvolin::ui::GameStyle); }
    void init() {
        rec = std::make_unique<LoggingQtHost>();
        w = std::make_unique<MainWindow>(rec->host, Fake());
    }
    void cleanup() {
        w.reset();
        rec.reset();
    }

    void windowAndClientArea() {
        w->Load();
        QCOMPARE(w->windowTitle(), QStringLiteral(" TARVOLIN!!!"));
        QCOMPARE(View()->size(), QSize(744, 632));
        QCOMPARE(View()->geometry().top(), w->menuBar()->geometry().bottom() + 1);
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    }

    void menuTree() {
        auto texts = [](const QList<QAction*>& actions) {
            QStringList list;
            for (QAction* a : actions) list << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return list;
        };
        const QList<QAction*> bar = w->menuBar()->actions();
        QCOMPARE(texts(bar), (QStringList{"&File", "&Speed", "&Help", "High Sc&ores"}));
        QCOMPARE(bar[3], w->Action("mnuHigh"));
        QVERIFY(!bar[3]->menu()); // a command on the bar, no menu below it
        QMenu* file = bar[0]->menu();
        QCOMPARE(texts(file->actions()),
                 (QStringList{"New Game", "End Game", "-", "Pause", "-", "Exit"}));
        QCOMPARE(file->actions()[2]->objectName(), QStringLiteral("mnuSep1"));
        QMenu* speed = bar[1]->menu();
        QCOMPARE(texts(speed->actions()), (QStringList{"Ball Speed", "Paddle Speed"}));
        QCOMPARE(texts(speed->actions()[0]->menu()->actions()),
                 (QStringList{"Slow", "Medium", "Fast", "Very Fast"}));
        QCOMPARE(speed->actions()[0]->menu()->actions()[3], w->Action("mnuVfast"));
        QCOMPARE(texts(speed->actions()[1]->menu()->actions()),
                 (QStringList{"Slow", "Medium", "Fast"}));
        QCOMPARE(speed->actions()[1]->menu()->actions()[0], w->Action("mnuSlowPaddle"));
        QCOMPARE(texts(bar[2]->menu()->actions()),
                 (QStringList{"Rules of the Game", "About Tarvolin"}));
        // The speeds of each submenu form one exclusive group; nothing else is grouped.
        QActionGroup* ball = w->Action("mnuSlow")->actionGroup();
        QActionGroup* paddle = w->Action("mnuSlowPaddle")->actionGroup();
        QVERIFY(ball && paddle && ball != paddle);
        QVERIFY(ball->isExclusive() && paddle->isExclusive());
        QCOMPARE(ball->actions(), speed->actions()[0]->menu()->actions());
        QCOMPARE(paddle->actions(), speed->actions()[1]->menu()->actions());
        QVERIFY(!w->Action("mnuPause")->actionGroup());
    }

    void captionsAndShortcuts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("checkable");
        auto row = [](const char* name, const char* caption, QKeySequence key, bool checkable) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << key
                                << checkable;
        };
        row("mnuNew", "New Game", QKeySequence(Qt::CTRL | Qt::Key_N), false);
        row("mnuEnd", "End Game", QKeySequence(Qt::CTRL | Qt::Key_E), false);
        row("mnuPause", "Pause", QKeySequence(Qt::CTRL | Qt::Key_P), true);
        row("mnuQuit", "Exit", QKeySequence(Qt::CTRL | Qt::Key_X), false);
        row("mnuSlow", "Slow", QKeySequence(Qt::Key_F1), true);
        row("mnuMedium", "Medium", QKeySequence(Qt::Key_F2), true);
        row("mnuFast", "Fast", QKeySequence(Qt::Key_F3), true);
        row("mnuVfast", "Very Fast", QKeySequence(Qt::Key_F4), true);
        row("mnuSlowPaddle", "Slow", QKeySequence(Qt::CTRL | Qt::Key_F1), true);
        row("mnuMedPaddle", "Medium", QKeySequence(Qt::CTRL | Qt::Key_F2), true);
        row("mnuFastPaddle", "Fast", QKeySequence(Qt::CTRL | Qt::Key_F3), true);
        row("mnuRules", "Rules of the Game", QKeySequence(Qt::CTRL | Qt::Key_R), false);
        row("mnuAbout", "About Tarvolin", QKeySequence(Qt::CTRL | Qt::Key_A), false);
        row("mnuHigh", "High Sc&ores", QKeySequence(), false);
    }
    void captionsAndShortcuts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, checkable);
        QAction* action = w->Action(name.toStdString());
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->isCheckable(), checkable);
    }

    // After each sequence of commands the menus show exactly the model's checks and enabled
    // states; the named ones are spelled out.
    void menusMirrorTheModel_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("disabled");
        const QStringList speeds{"mnuMedium", "mnuMedPaddle"};
        QTest::newRow("created") << QStringList{} << speeds << QStringList{"mnuEnd", "mnuPause"};
        QTest::newRow("new game") << QStringList{"mnuNew"} << speeds << QStringList{};
        QTest::newRow("paused") << QStringList{"mnuNew", "mnuPause"}
                                << (QStringList{"mnuPause"} + speeds) << QStringList{};
        QTest::newRow("new game while paused")
            << QStringList{"mnuNew", "mnuPause", "mnuNew"} << speeds << QStringList{};
        QTest::newRow("ended while paused") << QStringList{"mnuNew", "mnuPause", "mnuEnd"} << speeds
                                            << QStringList{"mnuEnd", "mnuPause"};
        QTest::newRow("resumed") << QStringList{"mnuNew", "mnuPause", "mnuPause"} << speeds
                                 << QStringList{};
        QTest::newRow("speeds") << QStringList{"mnuVfast", "mnuSlowPaddle", "mnuFast"}
                                << QStringList{"mnuFast", "mnuSlowPaddle"}
                                << QStringList{"mnuEnd", "mnuPause"};
        QTest::newRow("pause while disabled")
            << QStringList{"mnuPause"} << speeds << QStringList{"mnuEnd", "mnuPause"};
    }
    void menusMirrorTheModel() {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, disabled);
        for (const QString& c : commands) Choose(c.toLatin1().constData());
        for (const tarvolin::MenuCommand& command : tarvolin::kMenuCommands) {
            QAction* action = w->Action(command.name);
            const QString name = QString::fromLatin1(command.name.data(), command.name.size());
            const tarvolin::MenuItem& item = g().*command.item;
            QVERIFY2(action->isEnabled() == item.Enabled, qPrintable(name));
            QVERIFY2(action->isEnabled() == !disabled.contains(name), qPrintable(name));
            if (action->isCheckable()) {
                QVERIFY2(action->isChecked() == item.Checked, qPrintable(name));
                QVERIFY2(action->isChecked() == checked.contains(name), qPrintable(name));
            }
        }
    }

    void shortcutsReachTheirCommands() {
        ShowActive();
        QTest::keyClick(w.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(g().GameRunning);
        QTest::keyClick(w.get(), Qt::Key_F1);
        QVERIFY(w->Action("mnuSlow")->isChecked() && g().mnuSlow.Checked);
        QTest::keyClick(w.get(), Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(g().PaddleSpeed, 135);
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(g().mnuPause.Checked && w->Action("mnuPause")->isChecked());
        QTest::keyClick(w.get(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!g().mnuEnd.Enabled && !w->Action("mnuEnd")->isEnabled());
        // A disabled item ignores its shortcut.
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!g().mnuPause.Checked && !w->Action("mnuPause")->isChecked());
        QTest::keyClick(w.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(rec->boxes.size(), 1u);
        QCOMPARE(rec->boxes[0].title, std::string("Tarvolin Rules"));
        // The access key of the command on the bar: the board's two boxes.
        QTest::keyClick(w.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(rec->boxes.size(), 3u);
        QCOMPARE(rec->boxes[2].title, std::string("Tarvolin High Scores"));
        QCOMPARE(rec->endCount, 0);
    }

    void ctrlXSavesAndEndsOnce() {
        ShowActive();
        Choose("mnuNew");
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(rec->endCount, 1);
        QVERIFY(g().Ended);
        w->Tick(); // nothing runs after the end
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(rec->endCount, 1);
    }

    void keysReachTheHandlers() {
        Choose("mnuNew");
        Send(QEvent::KeyPress, Qt::Key_Left);
        QCOMPARE(g().KeyHeld, 37);
        Send(QEvent::KeyPress, Qt::Key_Right);
        QCOMPARE(g().KeyHeld, 39);
        Send(QEvent::KeyRelease, Qt::Key_Left); // not the key held: nothing changes
        QCOMPARE(g().KeyHeld, 39);
        Send(QEvent::KeyRelease, Qt::Key_Right);
        QCOMPARE(g().KeyHeld, 0);
        Send(QEvent::KeyPress, Qt::Key_Space);
        QCOMPARE(g().KeyHeld, 32);
        // Tab stays with the game instead of moving the focus.
        Send(QEvent::KeyPress, Qt::Key_Tab);
        QCOMPARE(g().KeyHeld, 9);
        Send(QEvent::KeyPress, Qt::Key_Escape);
        QVERIFY(g().mnuPause.Checked);
        QVERIFY(w->Action("mnuPause")->isChecked());
        Send(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(g().KeyHeld, 88);
        QCOMPARE(rec->endCount, 0);
        Send(QEvent::KeyPress, Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(rec->endCount, 1);
        QVERIFY(g().Ended);
    }

    void altAloneLeavesTheKeyboardWithTheGame() {
        ShowActive();
        w->Load();
        Choose("mnuNew");
        QTest::keyClick(View(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), View());
        QCOMPARE(g().KeyHeld, 37);
        QVERIFY(!w->menuBar()->activeAction());
    }

    void autoRepeatIsIgnored() {
        Choose("mnuNew");
        Send(QEvent::KeyPress, Qt::Key_Left);
        // X11 repeats a held key as release/press pairs.
        Send(QEvent::KeyRelease, Qt::Key_Left, {}, true);
        QCOMPARE(g().KeyHeld, 37);
        Send(QEvent::KeyPress, Qt::Key_Left, {}, true);
        QCOMPARE(g().KeyHeld, 37);
        // A held Escape pauses once and does not flicker the pause.
        Send(QEvent::KeyPress, Qt::Key_Escape);
        QVERIFY(g().mnuPause.Checked);
        for (int i = 0; i < 3; ++i) {
            Send(QEvent::KeyRelease, Qt::Key_Escape, {}, true);
            Send(QEvent::KeyPress, Qt::Key_Escape, {}, true);
            QVERIFY(g().mnuPause.Checked);
        }
    }

    // A menu shortcut held down acts once. Its repeats come flagged (Wayland) or, on X11, as
    // unflagged releases and presses that share a time stamp; neither reaches a command, and a
    // press after the real release does.
    void aHeldShortcutActsOnce_data() {
        QTest::addColumn<bool>("flagged");
        QTest::newRow("flagged repeats") << true;
        QTest::newRow("same-stamp pairs") << false;
    }
    void aHeldShortcutActsOnce() {
        QFETCH(bool, flagged);
        ShowActive();
        Choose("mnuNew");
        // As the window system hands a press over: first to the shortcuts, then, unless a
        // shortcut took it, to the window.
        auto key = [this](QEvent::Type type, quint64 ms, bool repeat) {
            if (type == QEvent::KeyPress &&
                qt_sendShortcutOverrideEvent(View(), ms, Qt::Key_P, Qt::ControlModifier, QString(),
                                             repeat))
                return;
            QKeyEvent event(type, Qt::Key_P, Qt::ControlModifier, QString(), repeat);
            event.setTimestamp(ms);
            QApplication::sendEvent(View(), &event);
        };
        key(QEvent::KeyPress, 1000, false);
        QVERIFY(g().mnuPause.Checked);
        for (quint64 ms = 1660; ms < 2100; ms += 40) {
            key(QEvent::KeyRelease, ms, flagged);
            key(QEvent::KeyPress, ms, flagged);
            QVERIFY2(g().mnuPause.Checked, qPrintable(QStringLiteral("repeat at %1 ms").arg(ms)));
        }
        key(QEvent::KeyRelease, 2130, false);
        key(QEvent::KeyPress, 2500, false);
        QVERIFY(!g().mnuPause.Checked);
    }

    void losingTheFocusReleasesTheHeldKey() {
        w->Load(); // sets the paddle speed
        Choose("mnuNew");
        w->Tick();
        Send(QEvent::KeyPress, Qt::Key_Right);
        w->Tick();
        const float moved = g().imgPaddle.Left;
        QCOMPARE(moved, 4500.0f + 2 * 90);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(View(), &out);
        QCOMPARE(g().KeyHeld, 0);
        w->Tick();
        QCOMPARE(g().imgPaddle.Left, moved); // no runaway paddle
    }

    // A player who leaves (another program takes the keyboard, or the window is minimised)
    // finds a running game paused, as Escape leaves it; it waits for Escape or Pause to resume.
    // At the continue prompt, with no game, or paused already, nothing changes.
    void leavingPausesARunningGame_data() {
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("pausedAfter");
        for (const bool minimise : {false, true}) {
            const char* how = minimise ? "minimised" : "another program";
            auto row = [&](const char* state, bool paused) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(how, state)))
                    << minimise << QString::fromLatin1(state) << paused;
            };
            row("running", true);
            row("prompt", false);
            row("paused", true);
            row("no game", false);
        }
    }
    void leavingPausesARunningGame() {
        QFETCH(bool, minimise);
        QFETCH(QString, state);
        QFETCH(bool, pausedAfter);
        ShowActive();
        if (state != "no game") Choose("mnuNew");
        if (state == "paused") Choose("mnuPause");
        if (state == "prompt") g().lblContinue.Visible = true; // a ball was lost
        const bool runningBefore = g().GameRunning;
        if (minimise)
            w->showMinimized();
        else
            emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTest::qWait(20);
        QCOMPARE(g().mnuPause.Checked, pausedAfter);
        QCOMPARE(g().lblPaused.Visible, pausedAfter);
        QCOMPARE(w->Action("mnuPause")->isChecked(), pausedAfter);
        QCOMPARE(g().GameRunning, runningBefore && !pausedAfter);
        // Coming back resumes nothing; Escape does.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        w->showNormal();
        QTest::qWait(20);
        QCOMPARE(g().mnuPause.Checked, pausedAfter);
        if (state == "running") {
            Send(QEvent::KeyPress, Qt::Key_Escape);
            QVERIFY(!g().mnuPause.Checked && g().GameRunning);
        }
    }

    // The game's own menus hold the clock and are no leaving; a player who leaves while one is
    // open finds the game paused once it has closed.
    void leavingWithAMenuOpenPausesWhenItCloses() {
        ShowActive();
        Choose("mnuNew");
        QMenuBar* bar = w->menuBar();
        bar->setActiveAction(bar->actions()[1]);
        QMenu* speed = bar->actions()[1]->menu();
        QTRY_VERIFY(speed->isVisible());
        QVERIFY(g().GameRunning);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTest::qWait(20);
        QVERIFY(!g().mnuPause.Checked); // not while the menu is open
        speed->hide();
        QTRY_VERIFY(g().mnuPause.Checked);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);

        // Back before the menu closed: nothing happens.
        Choose("mnuPause");
        QVERIFY(g().GameRunning);
        bar->setActiveAction(bar->actions()[1]);
        QTRY_VERIFY(speed->isVisible());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTest::qWait(20);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        speed->hide();
        QTest::qWait(20);
        QVERIFY(!g().mnuPause.Checked && g().GameRunning);
    }

    void frame() {
        w->Load();
        Choose("mnuNew");
        Frame f(View());
        QCOMPARE(f.image.size(), QSize(744, 632) * f.dpr);
        const qreal dpr = f.dpr;
        // The walls.
        const QColor red(192, 0, 0), grey(224, 224, 224);
        QVERIFY(Near(f.At(4, 300), red));
        QVERIFY(Near(f.At(740, 300), red));
        QVERIFY(Near(f.At(372, 4), red));
        QVERIFY(Near(f.At(372, 572), grey));
        // The top row's first brick and the bottom row's last, each with its row's picture.
        QVERIFY(Near(f.At(36, 96), PictureCentre("brick6", dpr)));
        QVERIFY(Near(f.At(708, 216), PictureCentre("brick1", dpr)));
        // The status strip: two reserve balls, then an empty slot (the third ball is in play).
        QVERIFY(Near(f.At(127, 602.5), PictureCentre("ball", dpr)));
        QVERIFY(Near(f.At(151, 602.5), PictureCentre("ball", dpr)));
        const QColor back = tarvolin::ui::LoadPicture("back1", dpr)
                                .toImage()
                                .pixelColor(int(175 * dpr), int(602.5 * dpr));
        QVERIFY(Near(f.At(175, 602.5), back));
        QVERIFY(f.Count(QRect(388, 582, 103, 33), QColor(255, 0, 0)) > 30); // "Score:"
        QVERIFY(f.Count(QRect(478, 583, 72, 33), grey) > 10);               // "0"
        QVERIFY(f.Count(QRect(624, 582, 93, 33), QColor(255, 0, 0)) > 30);  // "Level:"
        QVERIFY(f.Count(QRect(9, 590, 105, 25), QColor(0, 255, 0)) > 30);   // "Extra Balls:"
        // The paddle stands at 300..446 x 536..551, and goes with a pause, when "Paused" shows.
        const QColor paddle = f.At(372, 543);
        QVERIFY(f.Count(QRect(18, 290, 708, 177), QColor(255, 0, 0)) < 10);
        Choose("mnuPause");
        QApplication::processEvents();
        Frame paused(View());
        QVERIFY(!Near(paused.At(372, 543), paddle));
        QVERIFY(paused.Count(QRect(18, 290, 708, 177), QColor(255, 0, 0)) > 500);
    }

    void nothingIsDrawnWhenNothingMoves() {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QApplication::processEvents();
        PaintCounter counter;
        View()->installEventFilter(&counter);
        for (int i = 0; i < 20; ++i) {
            w->Tick();
            QApplication::processEvents();
        }
        QCOMPARE(counter.paints, 0);
        // In play only the places that changed are painted again.
        Choose("mnuNew");
        QApplication::processEvents();
        counter.paints = 0;
        w->Tick();
        QApplication::processEvents();
        QCOMPARE(counter.paints, 1);
        QVERIFY(counter.lastArea.width() * counter.lastArea.height() < 744 * 632 / 10);
    }

    void pointer() {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto shapeAt = [this](QPoint p) {
            QMouseEvent move(QEvent::MouseMove, p, View()->mapToGlobal(p), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(View(), &move);
            return View()->cursor().shape();
        };
        const QPoint brick(36, 96), empty(372, 400), scoreTitle(400, 590);
        QCOMPARE(shapeAt(empty), Qt::ArrowCursor);
        QVERIFY(shapeAt(brick) != Qt::ArrowCursor);
        QVERIFY(shapeAt(scoreTitle) != Qt::ArrowCursor);
        QCOMPARE(shapeAt(empty), Qt::ArrowCursor);
        Choose("mnuNew"); // a game runs: invisible everywhere
        QVERIFY(View()->cursor().shape() != Qt::ArrowCursor);
        QVERIFY(shapeAt(QPoint(372, 300)) != Qt::ArrowCursor);
        Choose("mnuPause");
        QCOMPARE(shapeAt(QPoint(372, 250)), Qt::ArrowCursor);
        QCOMPARE(shapeAt(QPoint(372, 320)), Qt::ArrowCursor); // over "Paused": the pause's arrow
        QVERIFY(shapeAt(brick) != Qt::ArrowCursor);
    }

    void boxesOpenOverTheCurrentStateWithTheClockStopped() {
        w->Load();
        rec->boxes.clear(); // the board's
        Choose("mnuNew");
        Send(QEvent::KeyPress, Qt::Key_Left);
        bool tickingInside = true, pauseShownInside = false;
        int keyInside = -1;
        rec->whileOpen = [&](const tarvolin::testing::Box&) {
            tickingInside = w->clock().Ticking();
            pauseShownInside = w->Action("mnuPause")->isChecked();
            keyInside = g().KeyHeld;
        };
        Choose("mnuAbout");
        QCOMPARE(rec->boxes.size(), 1u);
        QCOMPARE(rec->boxes[0].title, std::string("Tarvolin Credits"));
        QVERIFY(!tickingInside);
        QVERIFY(pauseShownInside); // the menus showed the pause before the box opened
        QCOMPARE(keyInside, 0);    // the box took the keyboard: the arrow counts as released
        QVERIFY(w->clock().Ticking());
    }

    void loadShowsTheWindowThenTheBoard() {
        qputenv("NWUSERNAME", "  tester ");
        bool visibleAtFirstBox = false;
        rec->whileOpen = [&](const tarvolin::testing::Box&) {
            if (rec->boxes.size() == 1) visibleAtFirstBox = w->isVisible();
        };
        w->Load();
        qunsetenv("NWUSERNAME");
        QCOMPARE(g().PlayerName, std::string("TESTER"));
        QVERIFY(w->isVisible());
        QCOMPARE(g().WindowPicture, tarvolin::Picture::imgBack1);
        QCOMPARE(rec->boxes.size(), 2u); // the board's two boxes
        for (const auto& box : rec->boxes) QCOMPARE(box.title, std::string("Tarvolin High Scores"));
        QVERIFY(visibleAtFirstBox);
    }

    void closingEndsTheProgram() {
        w->Load();
        Choose("mnuNew");
        w->close();
        QCOMPARE(rec->endCount, 1);
        QVERIFY(g().Ended);
    }

    // Between games and while paused no tick can change anything: the timer sleeps, and wakes
    // when an event gives it something to do.
    void theTimerSleepsWhileNothingCanMove() {
        auto timed = std::make_unique<MainWindow>(rec->host);
        QVERIFY(!timed->clock().Sleeping()); // the first tick still has to set StepToggle
        QTRY_VERIFY_WITH_TIMEOUT(timed->clock().Sleeping(), 500);
        timed->Action("mnuNew")->trigger();
        QVERIFY(!timed->clock().Sleeping());
        QTRY_VERIFY_WITH_TIMEOUT(timed->game().StepCount > 4, 1000);
        timed->Action("mnuPause")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(timed->clock().Sleeping(), 500);
        const tarvolin::Model paused = timed->game();
        QTest::qWait(200);
        QVERIFY(timed->clock().Sleeping());
        QVERIFY(static_cast<const tarvolin::Model&>(timed->game()) == paused);
        timed->Action("mnuPause")->trigger(); // resume
        QVERIFY(!timed->clock().Sleeping());
        QTRY_VERIFY_WITH_TIMEOUT(timed->game().StepCount > paused.StepCount, 1000);
    }

    // A menu of the bar open in play holds the game: choosing a speed costs no ball.
    void anOpenMenuHoldsTheGame() {
        auto timed = std::make_unique<MainWindow>(rec->host);
        timed->show();
        QVERIFY(QTest::qWaitForWindowActive(timed.get()));
        timed->Action("mnuNew")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(timed->game().StepCount > 4, 1000);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(timed->view(), &right);
        QCOMPARE(timed->game().KeyHeld, 39);

        QMenuBar* bar = timed->menuBar();
        bar->setActiveAction(bar->actions()[1]); // Speed
        QMenu* speed = bar->actions()[1]->menu();
        QTRY_VERIFY(speed->isVisible());
        QVERIFY(timed->clock().Held());
        QCOMPARE(timed->game().KeyHeld, 0); // the menu took the keyboard
        const tarvolin::Model before = timed->game();
        QTest::qWait(300);
        QVERIFY(static_cast<const tarvolin::Model&>(timed->game()) == before);

        speed->hide();
        QVERIFY(!timed->clock().Held());
        QTRY_VERIFY_WITH_TIMEOUT(timed->game().StepCount > before.StepCount, 1000);
    }

    // A key press runs the next tick at once instead of at its regular time, so a tap that is
    // pressed and released between two ticks still moves the paddle.
    void aKeyPressIsAnsweredByATickAtOnce() {
        w->Load(); // the paddle speed
        Choose("mnuNew");
        now += TickPace::kPeriod;
        w->clock().Fire();
        QCOMPARE(g().StepCount, 1); // the first tick runs one step
        now += TickPace::kPeriod / 2;
        Send(QEvent::KeyPress, Qt::Key_Right);
        Send(QEvent::KeyRelease, Qt::Key_Right);
        QCOMPARE(g().StepCount, 3);
        QCOMPARE(g().imgPaddle.Left, 4500.0f + 2 * 90);
        // The tick that was pulled forward does not run again at its regular time.
        now += TickPace::kPeriod / 2;
        w->clock().Fire();
        QCOMPARE(g().StepCount, 3);
        now += TickPace::kPeriod;
        w->clock().Fire();
        QCOMPARE(g().StepCount, 5);
        QCOMPARE(g().imgPaddle.Left, 4500.0f + 2 * 90);
    }

    void theClockDeliversSixtyFourTicksASecond() {
        auto timed = std::make_unique<MainWindow>(rec->host);
        timed->Action("mnuNew")->trigger();
        QElapsedTimer elapsed;
        elapsed.start();
        QTest::qWait(1000);
        const double seconds = elapsed.elapsed() / 1000.0;
        // Two steps a tick; the ball is in play the whole second.
        const double ticks = timed->game().StepCount / 2.0;
        QVERIFY2(ticks > 64 * seconds * 0.6 && ticks <= 64 * seconds + 2,
                 qPrintable(QStringLiteral("%1 ticks in %2 s").arg(ticks).arg(seconds)));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
