// Tarvolin: a run starts with the welcome window; its PLAY button opens the main window.
#include <memory>

#include <QApplication>

#include "ui/game_style.h"
#include "ui/intro_window.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/qt_host.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new tarvolin::ui::GameStyle);
    QApplication::setApplicationName(QStringLiteral("Tarvolin"));
    QApplication::setDesktopFileName(QStringLiteral("tarvolin"));
    // The program ends only through the game's own paths (Exit, Ctrl+X, the close boxes).
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(tarvolin::ui::AppIcon());

    tarvolin::ui::QtHost host;
    std::unique_ptr<tarvolin::ui::MainWindow> main;
    tarvolin::ui::IntroWindow intro(host, [&] {
        main = std::make_unique<tarvolin::ui::MainWindow>(host);
        main->Load();
    });
    intro.ShowCentred();
    const int status = QApplication::exec();
    main.reset();
    return status;
}
