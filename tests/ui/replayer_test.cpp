// The replay viewer: a game recorded in the main window is played back through another main
// window, its clock moved on by the test one period at a time, and must end in the recorded game's
// final model, with the same boxes and the same saved scores; the viewer's keys change only the
// pace; a departure is named at its tick; the replay plays in a private copy of the scores.
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include <filesystem>

#include "model/texts.h"
#include "recorded_window.h"
#include "testkit/recording_text.h"
#include "ui/fresh_keys.h"
#include "ui/message_box.h"
#include "ui/replay_file.h"
#include "ui/replayer.h"

using namespace tarvolin::testing;
using tarvolin::script::Dump;
using tarvolin::script::TickPace;
using tarvolin::testing::FirstDifference;
using tarvolin::ui::GameClock;
using tarvolin::ui::MainWindow;
using tarvolin::ui::Replayer;
using tarvolin::uitest::LoggingQtHost;
using tarvolin::uitest::RecordedWindow;

namespace {

// A main window driven by a replayer through a recording, with a clock the test moves on.
struct ReplayWindow {
    LoggingQtHost rec;
    GameClock::TimePoint now{std::chrono::seconds(90)};
    MainWindow w{rec.host, [this] { return now; }};
    std::stringbuf recording;
    // What the replay told the viewer in its box: the text and the title.
    std::vector<std::pair<std::string, std::string>> told;
    Replayer r;
    int periods = 0;

    // The replay's scores are in `scores`, or in a copy of `start` made in a folder of its own.
    // The recording is `text`, or what `file` reads.
    ReplayWindow(const std::string& text, const std::string& start, const std::string& scores = {},
                 std::streambuf* file = nullptr)
        : recording(text), r(w, file ? *file : recording, "game.tarvolin",
                             [this](const std::string& text, const std::string& title) {
                                 told.emplace_back(text, title);
                             }) {
        if (scores.empty())
            std::filesystem::copy(start, rec.folder.path());
        else
            rec.host.folder = scores;
        w.DriveBy(r);
        w.Load();
    }
    tarvolin::Game& g() { return w.Played(); }
    // One period of the clock, its timer firing as it would.
    void Period() {
        now += TickPace::kPeriod;
        w.Clock().Fire();
        ++periods;
    }
    void Periods(int n) {
        for (int i = 0; i < n && !r.Finished(); ++i) Period();
    }
    bool ToTheEnd() {
        Periods(1'000'000);
        return r.Finished();
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}) {
        QKeyEvent event(type, key, mods);
        QApplication::sendEvent(w.Playfield(), &event);
    }
    void Tap(int key, Qt::KeyboardModifiers mods = {}) {
        Key(QEvent::KeyPress, key, mods);
        Key(QEvent::KeyRelease, key, mods);
    }
};

long long RecordedTicks(const std::string& text) {
    long long ticks = 0;
    for (const std::string& line : SplitLines(text))
        if (line.starts_with("tick ")) ticks += std::stoll(line.substr(5));
    return ticks;
}

} // namespace

class ReplayerTest : public QObject {
    Q_OBJECT

    // A game played in the window: a speed, New Game, the arrows, a pause, the rules in play,
    // balls lost and served until "Game Over!" and the board, New Game, and the window closed
    // with the game in progress (which saves it).
    std::unique_ptr<RecordedWindow> played;
    std::string text;

  private slots:
    void initTestCase() {
        played = std::make_unique<RecordedWindow>();
        RecordedWindow& r = *played;
        r.rec.folder.Write(kScoresFile, "300\r\n250\r\n");
        r.rec.folder.Write(kNamesFile, "\"ZED\"\r\n\"YVES\"\r\n");
        r.w->Load();
        r.Choose("mnuFast");
        r.Choose("mnuNew");
        r.Ticks(30);
        r.Key(QEvent::KeyPress, Qt::Key_Left);
        r.Ticks(40);
        r.Key(QEvent::KeyRelease, Qt::Key_Left);
        r.Tap(Qt::Key_Escape);
        r.Ticks(5);
        r.Tap(Qt::Key_Escape);
        r.Ticks(20);
        r.Choose("mnuRules"); // pauses the game, then the box
        r.Tap(Qt::Key_Escape);
        while (r.g().mnuEnd.Enabled) {
            QVERIFY(r.TicksUntil(
                [&r] { return r.g().lblContinue.Visible || !r.g().mnuEnd.Enabled; }, 20000));
            if (r.g().mnuEnd.Enabled) r.Tap(Qt::Key_Space);
        }
        r.Choose("mnuNew");
        r.Ticks(100);
        r.w->close();
        r.w->EndRecording();
        text = Contents(r.path);
        QVERIFY(r.g().Ended);
        QVERIFY(RecordedTicks(text) > 300);
    }

    void replaysToTheRecordedFinalModel() {
        ReplayWindow replay(text, played->path + ".start");
        QVERIFY(replay.w.windowTitle().contains(QStringLiteral("[REPLAY]")));
        QVERIFY(!replay.w.menuBar()->isEnabled());
        replay.Periods(40);
        // The recording is read as the replay reaches its lines, not whole at the start.
        QVERIFY(replay.recording.in_avail() > std::streamsize(text.size() / 2));
        QVERIFY(replay.ToTheEnd());
        QCOMPARE(replay.r.Status(), 0);
        QCOMPARE(replay.r.Message(), std::string());
        QVERIFY(replay.told.empty()); // a replay that agreed to the end has nothing to tell
        const auto difference = FirstDifference(played->g(), replay.g());
        QVERIFY2(!difference, difference ? difference->c_str() : "");
        // The boxes the game met, in their order, and the score the close saved.
        QVERIFY(replay.rec.boxes == played->rec.boxes);
        QCOMPARE(replay.rec.folder.Read(kScoresFile), played->rec.folder.Read(kScoresFile));
        // One recorded tick a period: the clock's pace is the game's.
        QVERIFY2(std::abs(replay.w.Clock().TicksRun() - RecordedTicks(text)) <= 3,
                 qPrintable(QString::number(replay.w.Clock().TicksRun())));
    }

    // However the viewer watches, the game ends as recorded.
    void theViewersKeysChangeThePaceNeverTheGame() {
        struct Way {
            const char* name;
            std::function<void(ReplayWindow&)> watch; // after 40 periods
        };
        int periodsAtOnce = 0;
        const Way ways[] = {
            {"at the game's pace", [](ReplayWindow&) {}},
            {"with Right held",
             [](ReplayWindow& rw) {
                 rw.Key(QEvent::KeyPress, Qt::Key_Right);
                 QVERIFY(rw.r.Fast() && rw.w.windowTitle().contains(QStringLiteral("x4")));
             }},
            {"paused and resumed",
             [](ReplayWindow& rw) {
                 rw.Tap(Qt::Key_Escape);
                 const std::string before = Dump(rw.g());
                 rw.Periods(300);
                 QCOMPARE(Dump(rw.g()), before);
                 QVERIFY(rw.w.Clock().Sleeping());
                 QVERIFY(rw.w.windowTitle().contains(QStringLiteral("PAUSED")));
                 rw.Key(QEvent::KeyPress, Qt::Key_Escape);
                 QVERIFY(!rw.r.Paused() && !rw.w.Clock().Sleeping());
             }},
            {"with the viewer gone to another program and back",
             [](ReplayWindow& rw) {
                 QVERIFY(rw.g().GameRunning);
                 emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
                 rw.w.showMinimized();
                 QTest::qWait(20);
                 QVERIFY(!rw.g().mnuPause.Checked); // the recorded game is not paused
                 emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
                 rw.w.showNormal();
             }},
            {"with the game's own keys and shortcuts pressed",
             [](ReplayWindow& rw) {
                 QVERIFY(QTest::qWaitForWindowActive(&rw.w));
                 const std::string before = Dump(rw.g());
                 QTest::keyClick(&rw.w, Qt::Key_N, Qt::ControlModifier); // New Game
                 QTest::keyClick(&rw.w, Qt::Key_F1);                     // Slow
                 QTest::keyClick(&rw.w, Qt::Key_P, Qt::ControlModifier); // Pause
                 QTest::keyClick(&rw.w, Qt::Key_F, Qt::AltModifier);     // the File menu
                 rw.Tap(Qt::Key_Left);
                 rw.Tap(Qt::Key_Space);
                 QCOMPARE(Dump(rw.g()), before);
             }},
        };
        for (const Way& way : ways) {
            ReplayWindow replay(text, played->path + ".start");
            replay.Periods(40);
            way.watch(replay);
            QVERIFY2(replay.ToTheEnd(), way.name);
            QVERIFY2(replay.r.Status() == 0, way.name);
            const auto difference = FirstDifference(played->g(), replay.g());
            QVERIFY2(!difference, qPrintable(QString::fromStdString(std::string(way.name) + ": " +
                                                                    difference.value_or(""))));
            if (!periodsAtOnce) periodsAtOnce = replay.periods;
            // Four ticks a period while Right is held, none skipped.
            if (replay.r.Fast()) QVERIFY(replay.periods < 40 + periodsAtOnce / 3);
        }
    }

    // Checkpoints and the final model, altered in the recording, stop the replay where it first
    // differs; a replay the viewer ends does not check the final model.
    void departuresAreNamedAtTheirTick() {
        std::vector<std::string> lines = SplitLines(text);
        const std::size_t check = SetCheckpointValue(lines, "# check 128 ", "Score", PlusOne);
        QVERIFY(check > 0);
        {
            ReplayWindow replay(JoinLines(lines), played->path + ".start");
            QVERIFY(replay.ToTheEnd());
            QCOMPARE(replay.r.Status(), 1);
            const std::string score = Words(SplitLines(text)[check - 1])[3 + 5];
            QCOMPARE(replay.r.Message(), "line " + std::to_string(check) +
                                             ": the replay departs from the recording at tick "
                                             "128: Score is " +
                                             score + ", recorded " + PlusOne(score));
            QVERIFY(replay.periods < 140); // stopped there
            // The window says so too, in a box that names the file, the line, the tick and the
            // value, over the window as the replay left it.
            QCOMPARE(replay.told.size(), std::size_t(1));
            QCOMPARE(replay.told[0].first,
                     "The replay has stopped.\r\n\r\ngame.tarvolin, " + replay.r.Message());
            QCOMPARE(replay.told[0].second, std::string(tarvolin::kReplayTitle));
            QVERIFY(replay.w.isVisible());
            QVERIFY(replay.w.windowTitle().contains(QStringLiteral("[REPLAY, ENDED]")));
        }
        lines = SplitLines(text);
        const std::size_t final = LineOf(lines, "# final ");
        QVERIFY(final > 0);
        const std::string hits = FinalValue(lines[final - 1], "PaddleHits");
        lines[final - 1].replace(lines[final - 1].find("\"PaddleHits\":") + 13, hits.size(),
                                 PlusOne(hits));
        {
            ReplayWindow replay(JoinLines(lines), played->path + ".start");
            QVERIFY(replay.ToTheEnd());
            QCOMPARE(replay.r.Status(), 1);
            QCOMPARE(replay.r.Message(), "line " + std::to_string(final) +
                                             ": the replay departs from the recording at tick " +
                                             std::to_string(RecordedTicks(text)) +
                                             ": the final PaddleHits is " + hits + ", recorded " +
                                             PlusOne(hits));
        }
        {
            ReplayWindow replay(JoinLines(lines), played->path + ".start");
            replay.Periods(100);
            replay.Tap(Qt::Key_X, Qt::ControlModifier);
            QVERIFY(replay.r.Finished());
            QCOMPARE(replay.r.Status(), 0);
            QCOMPARE(replay.r.Message(), std::string());
            QVERIFY(replay.told.empty()); // the viewer ended it: nothing to tell
        }
    }

    // The replay reads and saves its scores in a private copy of FILE.start/, which goes with
    // the replay; FILE.start/ itself is never written.
    void theReplayPlaysInAPrivateCopyOfItsStart() {
        const std::string start = played->path + ".start";
        const std::string scoresBefore = Contents(start + "/" + kScoresFile);
        std::string error, copy;
        {
            const auto file = tarvolin::ui::ReplayFile::Open(played->path, error);
            QVERIFY2(file, error.c_str());
            QVERIFY(file->ScoresFolder().empty()); // nothing is made before the application
            QVERIFY2(file->CopyStart(error), error.c_str());
            copy = file->ScoresFolder();
            QVERIFY(!std::filesystem::equivalent(copy, start));
            QCOMPARE(Contents(copy + "/" + kScoresFile), scoresBefore);
            ReplayWindow replay({}, {}, copy, &file->Input());
            QVERIFY(replay.ToTheEnd());
            QCOMPARE(replay.r.Status(), 0);
            QVERIFY(Contents(copy + "/" + kScoresFile) != scoresBefore); // the close saved
        }
        QCOMPARE(Contents(start + "/" + kScoresFile), scoresBefore);
        QVERIFY(!std::filesystem::exists(copy));
    }

    // A replay's box closes by itself after a moment, or at once at a key.
    void boxesCloseByThemselvesOrAtAKey() {
        using namespace std::chrono_literals;
        tarvolin::ui::FreshKeys::Watch();
        QElapsedTimer shown;
        shown.start();
        tarvolin::ui::ModalBox(nullptr, tarvolin::kGameOverText, tarvolin::kGameBoxTitle, 300ms);
        QVERIFY(shown.elapsed() >= 300 && shown.elapsed() < 5000);

        QTimer::singleShot(50, [] {
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_A);
        });
        shown.restart();
        tarvolin::ui::ModalBox(nullptr, tarvolin::kGameOverText, tarvolin::kGameBoxTitle, 5000ms);
        QVERIFY(shown.elapsed() < 2000);
    }
};

QTEST_MAIN(ReplayerTest)
#include "replayer_test.moc"
