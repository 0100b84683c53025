#include "ui/main_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "ui/game_view.h"
#include "ui/keymap.h"
#include "ui/labels.h"
#include "ui/placement.h"
#include "ui/screen_fit.h"
#include "ui/units.h"

namespace tarvolin::ui {

namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

MainWindow::MainWindow(QtHost& host, GameClock::Now now, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      host_(host), game_(host),
      clock_([this] { return driver_ ? driver_->Idle() : TickIsIdle(game_); },
             [this] {
                 if (!driver_) return Tick();
                 driver_->Tick();
                 AfterEvent();
             },
             std::move(now)),
      keys_([this](int key, Qt::KeyboardModifiers mods) { KeyDown(key, mods); },
            [this](int key, Qt::KeyboardModifiers mods) { KeyUp(key, mods); }) {
    setObjectName(QStringLiteral("frmTarvolin"));
    setWindowTitle(QString::fromLatin1(kMainWindowTitle));

    view_ = new GameView(game_, this);
    view_->setObjectName(QStringLiteral("playfield"));
    setCentralWidget(view_);
    view_->installEventFilter(this);
    installEventFilter(this);

    createActions();
    createMenus();
    // The client area is exactly the playfield; the window cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    host_.SetBoxParent(this);
    host_.onBox = [this](bool open) { Covered(GameClock::HoldReason::Box, open); };

    // The window opens on PLAY, pressed in the welcome window: the player is there. From then on
    // the application's state says whether the keyboard is still with one of the game's windows.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                applicationActive_ = state == Qt::ApplicationActive;
                if (!applicationActive_) PauseWhenLeft();
            });

    // The game clock runs from the window's creation on. It sleeps while a tick would change
    // nothing and stops for good when the program ends (AfterEvent).
    clock_.Start();
    AfterEvent();
}

MainWindow::~MainWindow() {
    host_.onBox = nullptr;
    if (host_.BoxParent() == this) host_.SetBoxParent(nullptr);
}

// One action per item of the menu table, in the table's order. Items of which exactly one is
// checked (the ball and the paddle speeds) share an exclusive action group, one for each group
// the table names.
void MainWindow::createActions() {
    std::vector<std::pair<MenuGroup, QActionGroup*>> groups;
    auto groupOf = [this, &groups](MenuGroup group) -> QActionGroup* {
        if (group == MenuGroup::None) return nullptr;
        for (const auto& [known, actions] : groups)
            if (known == group) return actions;
        return groups.emplace_back(group, new QActionGroup(this)).second;
    };
    for (const MenuCommand& command : kMenuCommands) {
        auto* action = new QAction(Text(command.caption), this);
        action->setObjectName(Text(command.name));
        if (!command.shortcut.empty()) action->setShortcut(QKeySequence(Text(command.shortcut)));
        // A shortcut held down acts once, like a key of the game: a held Ctrl+N starts one game.
        action->setAutoRepeat(false);
        action->setCheckable(command.checkable);
        if (QActionGroup* group = groupOf(command.group)) group->addAction(action);
        connect(action, &QAction::triggered, this, [this, &command] { Command(command); });
        // The shortcuts work wherever the keyboard is in this window, menus open or not.
        addAction(action);
        actions_.push_back(action);
    }
}

// The menus of the table, each under its parent, and every item in its menu (an item with no
// menu stands on the bar itself, after the menus).
void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false); // the bar belongs to the window, above the playfield

    std::vector<std::pair<std::string_view, QMenu*>> menus;
    auto menuNamed = [&menus](std::string_view name) -> QMenu* {
        for (const auto& [menuName, menu] : menus)
            if (menuName == name) return menu;
        throw std::invalid_argument("no menu named '" + std::string(name) + "'");
    };
    for (const Menu& entry : kMenus) {
        QMenu* menu = entry.parent.empty() ? bar->addMenu(Text(entry.caption))
                                           : menuNamed(entry.parent)->addMenu(Text(entry.caption));
        menu->setObjectName(Text(entry.name));
        // The game stands still while a menu is open, so choosing a speed costs no ball.
        connect(menu, &QMenu::aboutToShow, this,
                [this] { Covered(GameClock::HoldReason::Menu, true); });
        connect(menu, &QMenu::aboutToHide, this,
                [this] { Covered(GameClock::HoldReason::Menu, false); });
        menus.emplace_back(entry.name, menu);
    }
    for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
        const MenuCommand& command = kMenuCommands[i];
        if (command.menu.empty()) continue;
        QMenu* menu = menuNamed(command.menu);
        if (!command.separatorBefore.empty())
            menu->addSeparator()->setObjectName(Text(command.separatorBefore));
        menu->addAction(actions_[i]);
    }
    for (std::size_t i = 0; i < kMenuCommands.size(); ++i)
        if (kMenuCommands[i].menu.empty()) bar->addAction(actions_[i]);
}

void MainWindow::Command(const MenuCommand& command) {
    session_.Click(command);
    AfterEvent();
}

QAction* MainWindow::Action(std::string_view name) const {
    const MenuCommand& command = MenuCommandNamed(name);
    return actions_[static_cast<std::size_t>(&command - kMenuCommands.data())];
}

void MainWindow::Mirror() {
    for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
        const MenuItem& state = game_.*kMenuCommands[i].item;
        actions_[i]->setEnabled(state.Enabled);
        if (actions_[i]->isCheckable()) actions_[i]->setChecked(state.Checked);
    }
    view_->Refresh();
}

void MainWindow::AfterEvent() {
    Mirror();
    if (game_.Ended) clock_.Stop();
    // An event may have given a sleeping clock something to do.
    clock_.Wake();
}

void MainWindow::FitToScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QMargins frame = ExpectedFrame();
    const QSize fixed(frame.left() + frame.right(),
                      frame.top() + frame.bottom() + menuBar()->sizeHint().height());
    view_->SetScale(FittingScale(screen->availableGeometry().size(), kClientSize, fixed,
                                 screen->devicePixelRatio()));
}

void MainWindow::Load() {
    FitToScreen();
    adjustSize();
    CentreOnScreen(*this);
    show();
    view_->setFocus();
    recorder_.Loading(host_.ScoresFolder());
    session_.Load(); // opens the high-score board over the visible window
    AfterEvent();
}

void MainWindow::Tick() {
    session_.Tick();
    AfterEvent();
}

void MainWindow::DriveBy(Driver& driver) {
    driver_ = &driver;
    menuBar()->setEnabled(false);
    AfterEvent();
}

void MainWindow::Covered(GameClock::HoldReason reason, bool open) {
    if (!open) {
        clock_.Release(reason);
        // The player may have left while it was open.
        PauseWhenLeft();
        return;
    }
    clock_.Hold(reason);
    ReleaseAllKeys();
    AfterEvent(); // the box or the menu opens over the model as it now stands
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ && watched != this) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (!driver_) break;
        // During a replay the keys are taken before the shortcuts see them, so that no shortcut
        // acts on the game.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The keyboard's auto-repeat would stutter the paddle and flicker the pause: only the
        // real press and the real release count.
        keys_.Take(*static_cast<QKeyEvent*>(event));
        return true; // Tab and the like must not move the focus away from the game
    }
    case QEvent::FocusOut:
        if (driver_) break;
        // Switching windows or opening a menu with a key held: the key counts as released.
        ReleaseAllKeys();
        AfterEvent();
        return false;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// During a replay the keys are the viewer's: they go to the driver, and a replay they resume
// wakes the clock.
bool MainWindow::ToDriver(bool press, int qtKey, Qt::KeyboardModifiers modifiers) {
    if (!driver_) return false;
    driver_->Key(press, qtKey, modifiers);
    AfterEvent();
    return true;
}

void MainWindow::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (ToDriver(true, qtKey, modifiers)) return;
    const GameKey key = MapKey(qtKey, modifiers);
    if (std::find(keysDown_.begin(), keysDown_.end(), key.code) == keysDown_.end())
        keysDown_.push_back(key.code);
    session_.KeyDown(key.code, key.shift);
    AfterEvent();
    // Every press changes the key the next tick reads: that tick runs now.
    clock_.KeyPressed();
}

void MainWindow::KeyUp(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (ToDriver(false, qtKey, modifiers)) return;
    const GameKey key = MapKey(qtKey, modifiers);
    std::erase(keysDown_, key.code);
    session_.KeyUp(key.code, key.shift);
    AfterEvent();
}

void MainWindow::ReleaseAllKeys() {
    keys_.Forget();
    for (std::int16_t code : std::exchange(keysDown_, {})) session_.KeyUp(code, 0);
}

// A player who looks away loses nothing: a running game waits for them, paused, as it does for
// the high-score board, the rules and the credits. It does not resume by itself; Escape or Pause
// resumes it. The game's own boxes and menus hold the clock already and are not leaving: the
// check waits until they have closed. It runs after the event at hand, never inside a handler,
// and hands the Pause command over as a menu would, so a recording replays it.
void MainWindow::PauseWhenLeft() {
    QTimer::singleShot(0, this, [this] {
        // A replay's game plays what its recording holds, and nothing else.
        if (!driver_ && Left() && !clock_.Held() && game_.GameRunning && !game_.Ended)
            Command(MenuCommandNamed("mnuPause"));
    });
}

bool MainWindow::Left() const {
    return !applicationActive_ || isMinimized();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMinimized()) PauseWhenLeft();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (driver_) {
        driver_->Close();
        event->accept();
        return;
    }
    session_.Unload(); // saves a game in progress and ends the program
    AfterEvent();
    event->accept();
}

} // namespace tarvolin::ui
