#include "ui/message_box.h"

#include <algorithm>

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTextBoundaryFinder>
#include <QTimer>

#include "ui/fresh_keys.h"
#include "ui/labels.h"
#include "ui/placement.h"

namespace tarvolin::ui {

namespace {

// Closes a box at the first key pressed in it (the keys it lets through: fresh presses).
class CloseAtKey : public QObject {
  public:
    explicit CloseAtKey(QDialog& box) : box_(box) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        box_.accept();
        return true;
    }

  private:
    QDialog& box_;
};

// A message box that keeps within the screen's free area, whatever its text holds (the board
// lists the names in the score files, up to 255 characters each).
//
// The box sizes itself as it is shown: a text wider than about half the screen is wrapped at its
// blanks, within the widest box the screen allows. A word wider than that cannot be wrapped and
// would run off the box, so it is cut short first, "..." standing for the rest. And where the
// wrapped lines make the box taller than the screen, every long line is cut short instead, to
// the width at which the box wraps nothing. A box whose text fits is shown as it is.
class FittedBox : public QMessageBox {
  public:
    FittedBox(const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent),
          frame_(parent ? FrameOf(*parent->window()) : QMargins()) {
        setTextFormat(Qt::PlainText);
        if (QLabel* label = Label()) setText(CutLongWords(text, label->fontMetrics()));
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // the box takes its size here
        if (height() + frame_.top() + frame_.bottom() > Area().height()) {
            if (QLabel* label = Label()) {
                QStringList lines = text().split(QLatin1Char('\n'));
                for (QString& line : lines)
                    line = CutLine(line, label->fontMetrics(), Widest(false));
                setText(lines.join(QLatin1Char('\n')));
            }
        }
        // Wholly on the screen with its frame, as near as can be to where it was placed. (The
        // position of a window is its frame's.)
        const QRect area = Area();
        const QSize outer = size().grownBy(frame_);
        auto within = [](int at, int length, int start, int room) {
            return std::max(start, std::min(at, start + room - length));
        };
        const QPoint at(within(pos().x(), outer.width(), area.left(), area.width()),
                        within(pos().y(), outer.height(), area.top(), area.height()));
        if (at != pos()) move(at);
    }

  private:
    QLabel* Label() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }
    QRect Area() const { return screen()->availableGeometry(); }

    // The widest the text may be: in the widest box the screen allows (Qt's limit: the whole
    // screen up to 1024 pixels, less 480 beyond, at most 1000), or in a box that wraps nothing
    // (half the screen, at most 500), less the frame and the box's margins.
    int Widest(bool wrapped) const {
        const int screenWidth = Area().width();
        const int box =
            wrapped ? (screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000))
                    : std::min(screenWidth / 2, 500);
        // Around the text: the box's margins and spacing, the label's own margins, and the
        // width of the "..." that a cut word gains, as room to spare.
        const QMargins margins = layout()->contentsMargins();
        int around = margins.left() + margins.right() + 2 * std::max(0, layout()->spacing());
        if (const QLabel* label = Label()) {
            const QMargins own = label->contentsMargins();
            around += own.left() + own.right() + 2 * label->margin() +
                      std::max(0, label->indent()) +
                      label->fontMetrics().horizontalAdvance(QChar(0x2026));
        }
        return std::max(1, std::min(box, screenWidth - frame_.left() - frame_.right()) - around);
    }

    // The text with every word wider than the widest wrapped text cut short. A word is what
    // stands between two places where a line may break (blanks, and between the characters of
    // scripts written without blanks).
    QString CutLongWords(const QString& text, const QFontMetrics& metrics) const {
        const int widest = Widest(true);
        QString out;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        for (qsizetype start = 0, end; (end = breaks.toNextBoundary()) >= 0; start = end) {
            // The word, then the blanks or the line break after it, which stay.
            qsizetype wordEnd = end;
            while (wordEnd > start && text[wordEnd - 1].isSpace()) --wordEnd;
            const QString word = text.mid(start, wordEnd - start);
            out += metrics.horizontalAdvance(word) > widest
                       ? metrics.elidedText(word, Qt::ElideRight, widest)
                       : word;
            out += text.mid(wordEnd, end - wordEnd);
            if (end == text.size()) break;
        }
        return out;
    }

    // The line cut short to `widest` pixels as the box draws it, tabs expanded. What stands up
    // to its last tab (a board entry's place and score) keeps its place; the rest is cut.
    static QString CutLine(const QString& line, const QFontMetrics& metrics, int widest) {
        auto drawn = [&](const QString& s) {
            return metrics.boundingRect(QRect(), Qt::TextExpandTabs, s).width();
        };
        if (drawn(line) <= widest) return line;
        const qsizetype tab = line.lastIndexOf(QLatin1Char('\t')) + 1;
        const QString head = line.left(tab);
        // The width at which the rest starts: that of the head with a letter after it, less
        // the letter (a tab at the very end draws as nothing).
        const int used =
            tab == 0 ? 0
                     : drawn(head + QLatin1Char('x')) - metrics.horizontalAdvance(QLatin1Char('x'));
        return head + metrics.elidedText(line.mid(tab), Qt::ElideRight, std::max(0, widest - used));
    }

    QMargins frame_; // the window manager's frame, as around the box's parent window
};

} // namespace

int TitleBarWidth(const QString& title) {
    // Window managers draw titles in bold, mostly in the desktop's title font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The buttons of a title bar are about as wide as the bar is high, a little more than a line
    // of its text. The window's icon and up to three buttons (minimise, maximise, close) share
    // the bar with the title; a title that does not fit between them is cut short.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * button;
}

void ModalBox(QWidget* parent, const std::string& text, const std::string& title,
              std::chrono::milliseconds closeAfter) {
    FittedBox box(QString::fromStdString(title), ShownText(text), parent);
    // A short text such as "Game Over!" makes a box too narrow for its title, which the window
    // manager then cuts down to "...". The box sizes itself from its layout and ignores a
    // minimum width, so a spacer of no height in a row of its own below the button holds the
    // layout open. (It is added last: changing the box's icon or texts would build a new layout
    // without it.)
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // A key held since before the box opened does not act in it.
    const FreshKeys::Gate freshKeys(box);
    CloseAtKey closeAtKey(box);
    if (closeAfter.count() > 0) {
        QTimer::singleShot(closeAfter, &box, [&box] { box.accept(); });
        for (QWidget* w : box.findChildren<QWidget*>()) w->installEventFilter(&closeAtKey);
        box.installEventFilter(&closeAtKey);
    }
    box.exec();
}

} // namespace tarvolin::ui
