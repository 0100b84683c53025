#include "ui/intro_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "flow/welcome.h"
#include "model/texts.h"
#include "ui/keymap.h"
#include "ui/labels.h"
#include "ui/pictures.h"
#include "ui/placement.h"
#include "ui/units.h"

namespace tarvolin::ui {

namespace {

QRect Place(int left, int top, int width, int height) {
    return TwipsToPixels(left, top, width, height).toRect();
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place, const QColor& color,
                  const QFont& font, Qt::Alignment align, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const QRect& place,
                        const QFont& font, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

IntroWindow::IntroWindow(QtHost& host, std::function<void()> play, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      host_(host), onPlay_(std::move(play)) {
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(QString::fromLatin1(kIntroWindowTitle));
    setFixedSize(597, 417);

    MakeLabel(this, QStringLiteral("TARVOLIN"), Place(105, 90, 8745, 1215), QColor(0, 0, 255),
              GameFont(48, true), Qt::AlignHCenter, "Label1");
    MakeLabel(this, QString::fromUtf8(kIntroByline), Place(5100, 3780, 4095, 1350), Qt::black,
              GameFont(24, false), Qt::AlignLeft, "Label2");
    MakeLabel(this, QString::fromUtf8(kIntroEditedBy), Place(3900, 5670, 4455, 495),
              palette().color(QPalette::WindowText), GameFont(18, false), Qt::AlignLeft,
              "lblEdited");

    play_ = MakeButton(this, QStringLiteral("&PLAY"), Place(150, 4920, 1215, 495),
                       ButtonFont(15.75, true), "cmdPlay");
    rules_ = MakeButton(this, QStringLiteral("&Rules"), Place(150, 5640, 1215, 495),
                        ButtonFont(12, true), "cmdRules");
    exit_ = MakeButton(this, QStringLiteral("E&xit"), Place(7620, 5640, 1215, 495),
                       ButtonFont(12, true), "cmdExit");
    setTabOrder(play_, rules_);
    setTabOrder(rules_, exit_);
    connect(play_, &QPushButton::clicked, this, &IntroWindow::PlayClicked);
    connect(rules_, &QPushButton::clicked, this, &IntroWindow::RulesClicked);
    connect(exit_, &QPushButton::clicked, this, &IntroWindow::ExitClicked);

    // The window sees every key before the focused button.
    installEventFilter(this);
    for (QPushButton* button : {play_, rules_, exit_}) button->installEventFilter(this);
}

void IntroWindow::ShowCentred() {
    CentreOnScreen(*this);
    host_.SetBoxParent(this);
    show();
    FocusPlay();
}

// The welcome window is meant for the keyboard (Enter plays), so the focus frame shows on PLAY
// from the start, as if the player had tabbed there. Qt's styles draw the frame only in a
// window flagged as having its focus moved from the keyboard; a Tab press or an access key sets
// that flag, a plain setFocus() does not.
void IntroWindow::FocusPlay() {
    setAttribute(Qt::WA_KeyboardFocusChange);
    play_->setFocus(Qt::TabFocusReason);
    play_->update();
}

void IntroWindow::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    if (dpr != pictureDpr_) {
        pictureDpr_ = dpr;
        picture_ = LoadPicture(QStringLiteral("intro"), dpr);
    }
    // The title picture at its own size: larger than the window, so only its top-left shows.
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!picture_.isNull()) p.drawPixmap(QPointF(0, 0), picture_);
}

bool IntroWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const GameKey key = MapKey(keyEvent->key(), keyEvent->modifiers());
        switch (IntroKeyDown(key.code, key.shift)) {
        case IntroKey::Rules: RulesClicked(); return true;
        case IntroKey::Exit: host_.EndProgram(); return true;
        case IntroKey::None: break;
        }
        // Enter presses the button that has the focus, as Space does.
        const int k = keyEvent->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !keyEvent->isAutoRepeat()) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IntroWindow::PlayClicked() {
    leaving_ = true;
    close();
    if (onPlay_) onPlay_();
}

void IntroWindow::RulesClicked() {
    host_.ShowMessage(kRulesText, kRulesTitle);
    FocusPlay();
}

void IntroWindow::ExitClicked() {
    host_.EndProgram();
}

void IntroWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The close box with no other window open ends the program.
    if (!leaving_) host_.EndProgram();
}

} // namespace tarvolin::ui
