#include "ui/main_window.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "ui/game_view.h"
#include "ui/keymap.h"
#include "ui/look.h"
#include "ui/pictures.h"

namespace tarvolin::ui {

namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

MainWindow::MainWindow(QtHost& host, bool runClock, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      host_(host), game_(host), runClock_(runClock) {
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
    host_.onBox = [this](bool open) { BoxOpened(open); };

    // The game timer runs from the window's creation and never stops.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &MainWindow::OnTimer);
    clock_.Start(TickClock::Clock::now());
    Schedule();
    Mirror();
}

MainWindow::~MainWindow() {
    host_.onBox = nullptr;
    if (host_.BoxParent() == this) host_.SetBoxParent(nullptr);
}

// One action per item of the menu table, in the table's order. Items of which exactly one is
// checked (the ball and the paddle speeds) share an exclusive action group.
void MainWindow::createActions() {
    QActionGroup* groups[3] = {nullptr, new QActionGroup(this), new QActionGroup(this)};
    for (const MenuCommand& command : kMenuCommands) {
        auto* action = new QAction(Text(command.caption), this);
        action->setObjectName(Text(command.name));
        if (!command.shortcut.empty()) action->setShortcut(QKeySequence(Text(command.shortcut)));
        action->setCheckable(command.checkable);
        if (QActionGroup* group = groups[static_cast<int>(command.group)]) group->addAction(action);
        connect(action, &QAction::triggered, this, [this, &command] {
            Choose(game_, command);
            Mirror();
        });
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
    if (game_.Ended) timer_.stop();
    // An event may have given a sleeping timer something to do: it wakes at the regular pace.
    if (sleeping_ && !TickIsIdle(game_)) Schedule();
}

void MainWindow::Load() {
    adjustSize();
    CentreOnScreen(*this);
    show();
    view_->setFocus();
    Form_Load(game_); // opens the high-score board over the visible window
    Mirror();
}

void MainWindow::Tick() {
    tmrAll_Timer(game_);
    Mirror();
}

void MainWindow::OnTimer() {
    if (!Ticking()) return;
    const int due = clock_.Due(TickClock::Clock::now());
    const unsigned run = clockRuns_;
    for (int i = 0; i < due; ++i) {
        tmrAll_Timer(game_);
        ++ticksRun_;
        // A box opened by the step (Game Over, victory) restarts the clock when it closes.
        if (game_.Ended || run != clockRuns_) break;
    }
    Mirror();
    Schedule();
}

// Arms the timer for the next tick that falls due, or lets it sleep while no tick could change
// anything (between games, paused, a prompt with no key held): a sleeping window costs no CPU.
// Waking, it starts the pace afresh with a tick at once, so a key that wakes it is answered
// without waiting a period; the ticks slept through are not made up for, they would have done
// nothing.
void MainWindow::Schedule() {
    if (!runClock_ || !Ticking()) return;
    if (TickIsIdle(game_)) {
        timer_.stop();
        sleeping_ = true;
        return;
    }
    if (sleeping_) {
        // The event that woke the timer is answered by a tick at once, then the regular pace.
        sleeping_ = false;
        clock_.Start(TickClock::Clock::now() - TickClock::kPeriod);
        ++clockRuns_;
    }
    using namespace std::chrono;
    const auto wait = clock_.Next() - TickClock::Clock::now();
    const auto ms = std::max<milliseconds::rep>(0, ceil<milliseconds>(wait).count());
    timer_.start(static_cast<int>(ms));
}

// No ticks while a box is open; when the last one closes, the clock starts afresh, so the time
// the box stood open is not made up for.
void MainWindow::BoxOpened(bool open) {
    if (open) {
        ++suspended_;
        timer_.stop();
        ReleaseAllKeys(); // the box takes the keyboard
        Mirror();         // the box opens over the model as it now stands
        return;
    }
    if (--suspended_ > 0 || game_.Ended) return;
    clock_.Start(TickClock::Clock::now());
    ++clockRuns_;
    Schedule();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ && watched != this) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keyboard's auto-repeat would stutter the paddle and flicker the pause: only the
        // real press and the real release count.
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                KeyDown(key->key(), key->modifiers());
            else
                KeyUp(key->key(), key->modifiers());
        }
        return true; // Tab and the like must not move the focus away from the game
    }
    case QEvent::FocusOut:
        // Switching windows or opening a menu with a key held: the key counts as released.
        ReleaseAllKeys();
        Mirror();
        return false;
    default: return QMainWindow::eventFilter(watched, event);
    }
}

void MainWindow::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    const GameKey key = MapKey(qtKey, modifiers);
    if (std::find(keysDown_.begin(), keysDown_.end(), key.code) == keysDown_.end())
        keysDown_.push_back(key.code);
    Form_KeyDown(game_, key.code, key.shift);
    Mirror();
}

void MainWindow::KeyUp(int qtKey, Qt::KeyboardModifiers modifiers) {
    const GameKey key = MapKey(qtKey, modifiers);
    std::erase(keysDown_, key.code);
    Form_KeyUp(game_, key.code, key.shift);
    Mirror();
}

void MainWindow::ReleaseAllKeys() {
    for (std::int16_t code : std::exchange(keysDown_, {})) Form_KeyUp(game_, code, 0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    Form_Unload(game_); // saves a game in progress and ends the program
    Mirror();
    event->accept();
}

} // namespace tarvolin::ui
