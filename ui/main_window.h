// The main window frmTarvolin: the playfield, the menu bar, the game timer and the keyboard,
// bound to the game's handlers. It owns the game for the whole run; it decides no rule itself:
// every event calls a handler, then the menus mirror the model and the playfield redraws.
#pragma once

#include <string_view>
#include <vector>

#include <QMainWindow>
#include <QTimer>

#include "model/game.h"
#include "ui/qt_host.h"
#include "ui/tick_clock.h"

class QAction;

namespace tarvolin::ui {

class GameView;

class MainWindow : public QMainWindow {
  public:
    // With runClock false the game timer stands still and only Tick() advances the game (for
    // tests that drive the steps themselves).
    explicit MainWindow(QtHost& host, bool runClock = true, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window centred on the screen, then runs the Load handler, which opens the
    // high-score board over it.
    void Load();

    Game& game() { return game_; }
    GameView* view() const { return view_; }
    // A menu item's action by its element's name ("mnuNew", ...); an unknown name throws
    // std::invalid_argument.
    QAction* Action(std::string_view name) const;
    // One tick of the game timer, as the clock delivers it.
    void Tick();
    // False while a message box is open (and after the program has ended).
    bool Ticking() const { return suspended_ == 0 && !game_.Ended; }
    // True while the game timer sleeps because no tick could change anything.
    bool Sleeping() const { return sleeping_; }
    // Ticks the game timer has delivered since the window was created.
    long long TicksRun() const { return ticksRun_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createActions();
    void createMenus();
    // After any handler: the menus mirror the model, the playfield redraws what changed.
    void Mirror();
    void OnTimer();
    void Schedule();
    void BoxOpened(bool open);
    void KeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void KeyUp(int qtKey, Qt::KeyboardModifiers modifiers);
    void ReleaseAllKeys();

    QtHost& host_;
    Game game_;
    GameView* view_ = nullptr;
    std::vector<QAction*> actions_; // one for each menu command, in the menu table's order

    bool runClock_;
    QTimer timer_;
    TickClock clock_;
    int suspended_ = 0;      // message boxes open
    unsigned clockRuns_ = 0; // counts restarts of the clock
    bool sleeping_ = false;  // no tick could change anything: the timer is off
    long long ticksRun_ = 0;
    std::vector<std::int16_t> keysDown_; // game codes pressed in this window and not released
};

} // namespace tarvolin::ui
