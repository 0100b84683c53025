// Tarvolin: a run starts with the welcome window; its PLAY button opens the main window. A replay
// (--replay FILE) opens the main window alone.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "build_config.h"
#include "scores/file_calls.h"
#include "script/recording.h"
#include "ui/application.h"
#include "ui/command_line.h"
#include "ui/game_style.h"
#include "ui/intro_window.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/qt_host.h"
#include "ui/recorder.h"
#include "ui/replay_file.h"
#include "ui/replayer.h"

int main(int argc, char* argv[]) {
    // A file-size limit (ulimit -f) fails a save or a recording, which say so, instead of
    // killing the game.
    tarvolin::IgnoreFileSizeSignal();
    // The command line is read before the program connects to the display, so --help and
    // --version answer anywhere, a terminal without a desktop included.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const tarvolin::ui::CommandLine command = tarvolin::ui::ReadCommandLine(arguments);
    if (!command.run) {
        std::fputs(command.out.c_str(), stdout);
        std::fputs(command.err.c_str(), stderr);
        return command.status;
    }
    // A recording that cannot or may not be made is refused before any window opens.
    tarvolin::script::Recording recording;
    if (!command.record.empty()) {
        const std::string refused =
            tarvolin::ui::OpenRecording(recording, command.record, tarvolin::ui::kVersion,
                                        tarvolin::ui::QtHost::BuildScoresFolder());
        if (!refused.empty()) {
            std::fprintf(stderr, "tarvolin: cannot record into %s: %s\n", command.record.c_str(),
                         refused.c_str());
            return 2;
        }
    }

    // So is a recording that cannot be replayed; a replay opens the main window alone.
    std::unique_ptr<tarvolin::ui::ReplayFile> replay;
    if (!command.replay.empty()) {
        std::string error;
        replay = tarvolin::ui::ReplayFile::Open(command.replay, error);
        if (!replay) {
            std::fprintf(stderr, "tarvolin: %s\n", error.c_str());
            return 2;
        }
    }

    // Without a display this ends the program with a line that says so.
    const std::unique_ptr<QApplication> app = tarvolin::ui::OpenApplication(argc, argv);
    QApplication::setStyle(new tarvolin::ui::GameStyle);
    QApplication::setApplicationName(QStringLiteral("Tarvolin"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.tarvolin.Tarvolin"));
    // The program ends only through the game's own paths (Exit, Ctrl+X, the close boxes).
    QApplication::setQuitOnLastWindowClosed(false);
    // The icon goes to the windows once the first window is on the screen: handed over before,
    // its pictures travel to the display server ahead of the window and hold up the window's
    // first showing.
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(tarvolin::ui::AppIcon()); });
    if (replay) return tarvolin::ui::Replay(*replay);

    tarvolin::ui::QtHost host;
    std::unique_ptr<tarvolin::ui::MainWindow> main;
    // The welcome window lives until PLAY has opened the main window; its title picture, the
    // largest one the game draws, goes with it.
    QPointer<tarvolin::ui::IntroWindow> intro;
    intro = new tarvolin::ui::IntroWindow(host, [&] {
        main = std::make_unique<tarvolin::ui::MainWindow>(host);
        main->RememberPlaceIn(tarvolin::ui::WindowPlace::PlayersFile());
        if (recording.Active()) main->Record(recording, command.record);
        main->Load();
        if (intro) intro->deleteLater();
    });
    intro->ShowCentred();
    const int status = QApplication::exec();
    if (main) {
        main->EndRecording();
        main->KeepPlace();
    }
    delete intro.data();
    main.reset();
    return status;
}
