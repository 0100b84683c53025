#include "ui/main_window.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include "flow/handlers.h"
#include "ui/game_view.h"
#include "ui/keymap.h"
#include "ui/look.h"
#include "ui/pictures.h"

namespace tarvolin::ui {

namespace {

// The menu items: caption (with "&" before the access key), shortcut, and whether the item
// carries a check mark. The handler and the state each item mirrors come from the game's table
// of menu commands, by name.
struct ActionSpec {
    std::string_view name;
    const char* caption;
    const char* shortcut;
    bool checkable;
};

constexpr std::array<ActionSpec, 14> kActions = {{
    {"mnuNew", "New Game", "Ctrl+N", false},
    {"mnuEnd", "End Game", "Ctrl+E", false},
    {"mnuPause", "Pause", "Ctrl+P", true},
    {"mnuQuit", "Exit", "Ctrl+X", false},
    {"mnuSlow", "Slow", "F1", true},
    {"mnuMedium", "Medium", "F2", true},
    {"mnuFast", "Fast", "F3", true},
    {"mnuVfast", "Very Fast", "F4", true},
    {"mnuSlowPaddle", "Slow", "Ctrl+F1", true},
    {"mnuMedPaddle", "Medium", "Ctrl+F2", true},
    {"mnuFastPaddle", "Fast", "Ctrl+F3", true},
    {"mnuRules", "Rules of the Game", "Ctrl+R", false},
    {"mnuAbout", "About Tarvolin", "Ctrl+A", false},
    {"mnuHigh", "High Sc&ores", "", false},
}};

const MenuCommand& CommandNamed(std::string_view name) {
    return *std::find_if(kMenuCommands.begin(), kMenuCommands.end(),
                         [name](const MenuCommand& c) { return c.name == name; });
}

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
    setWindowTitle(QStringLiteral(" TARVOLIN!!!"));
    setWindowIcon(AppIcon());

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

void MainWindow::createActions() {
    for (const ActionSpec& entry : kActions) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(Text(entry.name));
        if (*entry.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
        action->setCheckable(entry.checkable);
        const MenuCommand& command = CommandNamed(entry.name);
        connect(action, &QAction::triggered, this, [this, &command] {
            Choose(game_, command);
            Mirror();
        });
        // The shortcuts work wherever the keyboard is in this window, menus open or not.
        addAction(action);
        items_.push_back({entry.name, action, command.item});
    }
}

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false); // the bar belongs to the window, above the playfield

    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(Action("mnuNew"));
    file->addAction(Action("mnuEnd"));
    separator(file, "mnuSep1");
    file->addAction(Action("mnuPause"));
    separator(file, "mnuSep2");
    file->addAction(Action("mnuQuit"));

    QMenu* speed = bar->addMenu(QStringLiteral("&Speed"));
    speed->setObjectName(QStringLiteral("mnuSpeed"));
    QMenu* ball = speed->addMenu(QStringLiteral("Ball Speed"));
    ball->setObjectName(QStringLiteral("mnuBallSpeed"));
    for (const char* name : {"mnuSlow", "mnuMedium", "mnuFast", "mnuVfast"})
        ball->addAction(Action(name));
    QMenu* paddle = speed->addMenu(QStringLiteral("Paddle Speed"));
    paddle->setObjectName(QStringLiteral("mnuPaddleSpeed"));
    for (const char* name : {"mnuSlowPaddle", "mnuMedPaddle", "mnuFastPaddle"})
        paddle->addAction(Action(name));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(Action("mnuRules"));
    help->addAction(Action("mnuAbout"));

    // High Scores is a command on the bar itself, with no menu below it.
    bar->addAction(Action("mnuHigh"));
}

QAction* MainWindow::Action(std::string_view name) const {
    for (const Item& item : items_)
        if (item.name == name) return item.action;
    return nullptr;
}

void MainWindow::Mirror() {
    for (const Item& item : items_) {
        const MenuItem& state = game_.*item.state;
        item.action->setEnabled(state.Enabled);
        if (item.action->isCheckable()) item.action->setChecked(state.Checked);
    }
    view_->Refresh();
    if (game_.Ended) timer_.stop();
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
        // A box opened by the step (Game Over, victory) restarts the clock when it closes.
        if (game_.Ended || run != clockRuns_) break;
    }
    Mirror();
    Schedule();
}

void MainWindow::Schedule() {
    if (!runClock_ || !Ticking()) return;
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
