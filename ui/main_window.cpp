#include "ui/main_window.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "model/texts.h"
#include "ui/field_area.h"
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

// F11 alone, the desktop's own key for fullscreen. The game has no use for it, so it is the
// window's: it never reaches the game, nor a replay.
bool FullScreenKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    return qtKey == Qt::Key_F11 && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier |
                                                  Qt::AltModifier | Qt::MetaModifier));
}

// How long the window waits after its screen has changed before it fits itself to it again: a
// change of resolution or of screens comes as several signals, and a window being dragged from
// one screen to another should not be moved under the pointer.
constexpr int kFitAfterMs = 250;

} // namespace

MainWindow::MainWindow(QtHost& host, GameClock::Now now, QWidget* parent)
    : QMainWindow(parent), host_(host), game_(host),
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

    view_ = new GameView(game_);
    view_->setObjectName(QStringLiteral("playfield"));
    area_ = new FieldArea(*view_, this);
    setCentralWidget(area_);
    view_->installEventFilter(this);
    installEventFilter(this);

    createActions();
    createMenus();

    fitTimer_ = new QTimer(this);
    fitTimer_->setSingleShot(true);
    fitTimer_->setInterval(kFitAfterMs);
    connect(fitTimer_, &QTimer::timeout, this, &MainWindow::FitToScreen);

    host_.SetBoxParent(this);
    host_.onBox = [this](bool open) { Covered(GameClock::HoldReason::Box, open); };

    // The window opens on PLAY, pressed in the welcome window: the player is there. From then on
    // the application's state says whether the keyboard is still with one of the game's windows.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                applicationActive_ = state == Qt::ApplicationActive;
                if (!applicationActive_) PauseWhenAway();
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

// The window's size for the playfield at a scale: the playfield, and the menu bar above it at
// the height it takes at that width.
QSize MainWindow::SizeForScale(double scale) const {
    const QSize field = ScaledField(kClientSize, scale);
    const int bar = menuBar()->heightForWidth(field.width());
    return {field.width(), field.height() + (bar > 0 ? bar : menuBar()->sizeHint().height())};
}

void MainWindow::OpenAtUsualSize() {
    double scale = 1.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QMargins frame = ExpectedFrame();
        const QSize fixed(frame.left() + frame.right(),
                          frame.top() + frame.bottom() + menuBar()->sizeHint().height());
        scale = FittingScale(screen->availableGeometry().size(), kClientSize, fixed,
                             screen->devicePixelRatio());
    }
    area_->SetOpeningScale(scale);
    resize(SizeForScale(scale));
    CentreOnScreen(*this);
}

void MainWindow::FitToScreen() {
    if (!isVisible() || isMinimized() || isMaximized() || isFullScreen()) return;
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (area.contains(frameGeometry())) return;
    const QMargins frame = FrameOf(*this);
    // Too large for the screen: the playfield at the largest scale at which the window fits,
    // never larger than it was.
    const QSize outer = frameGeometry().size();
    if (outer.width() > area.width() || outer.height() > area.height()) {
        const QSize fixed(frame.left() + frame.right(),
                          frame.top() + frame.bottom() + menuBar()->height());
        resize(SizeForScale(FittingScale(area.size(), kClientSize, fixed,
                                         screen->devicePixelRatio(), view_->Scale())));
    }
    // Then wholly on the screen, as near as can be to where it was. (The position of a window
    // is its frame's.)
    const QSize framed = size().grownBy(frame);
    auto within = [](int at, int length, int start, int room) {
        return std::max(start, std::min(at, start + room - length));
    };
    move(within(pos().x(), framed.width(), area.left(), area.width()),
         within(pos().y(), framed.height(), area.top(), area.height()));
}

void MainWindow::WatchScreen(QScreen* screen) {
    for (const QMetaObject::Connection& c : std::exchange(screenWatch_, {})) disconnect(c);
    if (!screen) return;
    auto fit = [this] { fitTimer_->start(); };
    screenWatch_ << connect(screen, &QScreen::availableGeometryChanged, this, fit)
                 << connect(screen, &QScreen::geometryChanged, this, fit);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (QWindow* window = windowHandle(); window && !watchingScreens_) {
        watchingScreens_ = true;
        connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
            WatchScreen(screen);
            fitTimer_->start();
        });
        WatchScreen(window->screen());
    }
    // A place kept from a run on other screens may not fit these.
    fitTimer_->start();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (place_) place_->Note(*this);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (place_) place_->Note(*this);
}

void MainWindow::ToggleFullScreen() {
    // The other states stay: a maximised window goes back to maximised.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MainWindow::KeepPlace() const {
    std::string error;
    if (place_ && !place_->Save(error))
        std::fprintf(stderr, "tarvolin: the window's size and place are not kept: %s\n",
                     error.c_str());
}

void MainWindow::Load() {
    if (!place_ || !place_->Restore(*this)) OpenAtUsualSize();
    show();
    view_->setFocus();
    recorder_.Loading(game_);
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
        PauseWhenAway();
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
    if (FullScreenKey(qtKey, modifiers)) return ToggleFullScreen();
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
    const GameKey key = MapKey(qtKey, modifiers);
    // The release of the fullscreen key, whose press the game never had.
    if (qtKey == Qt::Key_F11 &&
        std::find(keysDown_.begin(), keysDown_.end(), key.code) == keysDown_.end())
        return;
    if (ToDriver(false, qtKey, modifiers)) return;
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
void MainWindow::PauseWhenAway() {
    QTimer::singleShot(0, this, [this] {
        // A replay's game plays what its recording holds, and nothing else.
        if (!driver_ && PlayerAway() && !clock_.Held() && game_.GameRunning && !game_.Ended)
            Command(MenuCommandNamed("mnuPause"));
    });
}

bool MainWindow::PlayerAway() const {
    return !applicationActive_ || isMinimized();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) PauseWhenAway();
        if (place_) place_->Note(*this);
    }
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
