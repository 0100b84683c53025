// The main window frmTarvolin: the playfield, the menu bar, the game timer and the keyboard,
// bound to the game's handlers. It owns the game for the whole run; it decides no rule itself:
// every event calls a handler, then the window shows the model and tells the clock (AfterEvent).
#pragma once

#include <string_view>
#include <vector>

#include <QMainWindow>

#include "model/game.h"
#include "script/session.h"
#include "ui/game_clock.h"
#include "ui/held_keys.h"
#include "ui/qt_host.h"
#include "ui/recorder.h"

class QAction;

namespace tarvolin {
struct MenuCommand;
} // namespace tarvolin

namespace tarvolin::ui {

class GameView;

class MainWindow : public QMainWindow {
  public:
    // What plays the game in the player's place (the replay viewer): the clock's ticks go to it,
    // and the window's keys and close box. After each, the window shows the model and tells the
    // clock (AfterEvent), as after the player's own events.
    class Driver {
      public:
        virtual ~Driver() = default;
        // Whether the clock may sleep: no tick is to run (a replay paused, or over). A key
        // handed to the driver may change that; the window then wakes the clock.
        virtual bool Idle() const = 0;
        // A tick of the clock.
        virtual void Tick() = 0;
        // A key pressed or released in the window, its keyboard's repeats left out.
        virtual void Key(bool press, int qtKey, Qt::KeyboardModifiers modifiers) = 0;
        // The close box.
        virtual void Close() = 0;
    };

    // now: the game clock's time (tests pass a time of their own and fire the clock by hand).
    explicit MainWindow(QtHost& host, GameClock::Now now = GameClock::SteadyNow,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window centred on the screen, then runs the Load handler, which opens the
    // high-score board over it.
    void Load();

    Game& game() { return game_; }
    GameView* view() const { return view_; }
    // A menu item's action by its element's name ("mnuNew", ...); an unknown name throws
    // std::invalid_argument.
    QAction* Action(std::string_view name) const;
    GameClock& clock() { return clock_; }
    // Records every event the window hands to the handlers, from Load on (tarvolin --record).
    void Record(script::Recording& recording, std::string path) {
        recorder_.Attach(session_, recording, std::move(path));
    }
    // The run is over: the recording ends with the final model.
    void EndRecording() { recorder_.End(session_); }
    // From now on the driver plays the game: the keyboard, the menus and the shortcuts no longer
    // reach it, and the menus stay shown but inactive.
    void DriveBy(Driver& driver);
    // One tick of the game timer: what the clock runs when no driver plays, and what the
    // autoplay pilot's fast forward runs outside the clock's pace.
    void Tick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createActions();
    void createMenus();
    // On a screen too small for the window, the playfield is drawn smaller (ui/screen_fit.h).
    void FitToScreen();
    // A menu command, chosen in a menu, by its shortcut or by the window itself.
    void Command(const MenuCommand& command);
    // The player may have left the game: another program took the keyboard, or the window was
    // minimised. Soon, once no box or menu of the game is open, a running game is paused.
    void PauseWhenLeft();
    bool Left() const;
    // The window shows the model: the menus take its enabled and checked states, the playfield
    // redraws what changed.
    void Mirror();
    // After every event the window hands to the handlers or to the driver: the window mirrors
    // the model, a program that has ended stops the clock, and a sleeping clock that now has
    // something to do wakes.
    void AfterEvent();
    // A box or a menu opens over the game (or closes): the clock holds meanwhile and the keys
    // count as released, since the box or the menu takes the keyboard.
    void Covered(GameClock::HoldReason reason, bool open);
    void KeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void KeyUp(int qtKey, Qt::KeyboardModifiers modifiers);
    // Hands a key to the driver during a replay; false when the player plays.
    bool ToDriver(bool press, int qtKey, Qt::KeyboardModifiers modifiers);
    void ReleaseAllKeys();

    QtHost& host_;
    Game game_;
    script::Session session_{game_}; // every event of the player's goes to the game through it
    GameView* view_ = nullptr;
    std::vector<QAction*> actions_; // one for each menu command, in the menu table's order

    GameClock clock_;
    Recorder recorder_;
    HeldKeys keys_;
    std::vector<std::int16_t> keysDown_; // game codes pressed in this window and not released
    bool applicationActive_ = true;      // one of the program's windows has the keyboard
    Driver* driver_ = nullptr;
};

} // namespace tarvolin::ui
