// The desktop host: the game's message boxes as the desktop shows them, the centring of the
// windows with the frame a window manager puts around them, and the folder of the score files.
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <cstdlib>
#include <sys/stat.h>

#include "model/speeds.h"
#include "model/texts.h"
#include "testkit/temp_folder.h"
#include "ui/message_box.h"
#include "ui/placement.h"
#include "ui/qt_host.h"

using tarvolin::ScoresPlace;
using tarvolin::ui::CentreOnScreen;
using tarvolin::ui::QtHost;

namespace {

struct SeenBox {
    bool found = false;
    QString title, text;
    QSize size;
    qsizetype buttons = 0;
    bool hasIcon = true;
    int textWidth = 0, widestWord = 0; // the width the text has, and its widest word's
};

// Opens a real box, reads it while it is open, and closes it with its OK button.
SeenBox RunBox(const std::string& text, const std::string& title) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            if (modal) modal->close();
            return;
        }
        seen = {true,        box->windowTitle(),    box->text(),
                box->size(), box->buttons().size(), !box->iconPixmap().isNull()};
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.textWidth = label->contentsRect().width();
            // A word: what stands between two places where a line may break.
            const QString text = box->text();
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
            for (qsizetype start = 0, end; (end = breaks.toNextBoundary()) >= 0; start = end) {
                const QString word = text.mid(start, end - start).trimmed();
                seen.widestWord =
                    std::max(seen.widestWord, label->fontMetrics().horizontalAdvance(word));
                if (end == text.size()) break;
            }
        }
        box->button(QMessageBox::Ok)->click();
    });
    tarvolin::ui::ModalBox(nullptr, text, title);
    return seen;
}

// The frame around a window, from its frame and client rectangles.
QMargins FrameOf(const QWidget& w) {
    const QRect f = w.frameGeometry(), c = w.geometry();
    return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

// Whether a window's frame sits in the middle of the screen's area along each axis it fits in
// (to a pixel), and at the area's top or left edge along an axis it is too large for.
bool PlacedOn(const QRect& frame, const QRect& area) {
    auto axis = [](int start, int length, int areaStart, int areaLength) {
        if (length > areaLength) return start == areaStart;
        return std::abs(2 * (start - areaStart) + length - areaLength) <= 2;
    };
    return axis(frame.left(), frame.width(), area.left(), area.width()) &&
           axis(frame.top(), frame.height(), area.top(), area.height());
}

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
  public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (old_.empty())
            ::unsetenv(name_);
        else
            ::setenv(name_, old_.c_str(), 1);
    }

  private:
    const char* name_;
    std::string old_;
};

unsigned ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? st.st_mode & 07777u : 0u;
}

QtHost Silent() {
    return QtHost([](const std::string&, const std::string&) {}, [] {});
}

} // namespace

class QtHostTest : public QObject {
    Q_OBJECT

  private slots:
    void boxesAreWideEnoughForTheirTitles_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("game over") << QString::fromLatin1(tarvolin::kGameOverText)
                                   << QString::fromLatin1(tarvolin::kGameBoxTitle);
        QTest::newRow("high scores") << "1. ABC 10" << QString::fromLatin1(tarvolin::kBoardTitle);
        QTest::newRow("rules") << QString::fromLatin1(tarvolin::kRulesText)
                               << QString::fromLatin1(tarvolin::kRulesTitle);
    }
    void boxesAreWideEnoughForTheirTitles() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const SeenBox seen = RunBox(text.toStdString(), title.toStdString());
        QVERIFY(seen.found);
        QCOMPARE(seen.title, title);
        QVERIFY(!seen.text.contains(QLatin1Char('\r')));
        QCOMPARE(seen.buttons, 1);
        QVERIFY(!seen.hasIcon);

        // The title in a bold title-bar font, and at the least a window icon and three
        // buttons of the bar's height beside it.
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const QFontMetrics metrics(font);
        const int needed = metrics.horizontalAdvance(title) + 4 * metrics.height();
        QVERIFY2(seen.size.width() >= needed,
                 qPrintable(QStringLiteral("%1 px wide, the title needs %2 px")
                                .arg(seen.size.width())
                                .arg(needed)));
    }

    // A key held when a box opens does not act in it, however the keyboard repeats it: as
    // presses flagged as repeats, or (on some X servers) as unflagged release-and-press pairs
    // that share a time stamp. A key pressed after the box opened does.
    void aBoxTakesOnlyKeysPressedAfterItOpened_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("flagged");
        for (const auto& [name, key] :
             {std::pair{"Space", Qt::Key_Space}, std::pair{"Return", Qt::Key_Return},
              std::pair{"Escape", Qt::Key_Escape}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, flagged repeats").arg(name)))
                << int(key) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, unflagged pairs").arg(name)))
                << int(key) << false;
        }
    }
    void aBoxTakesOnlyKeysPressedAfterItOpened() {
        QFETCH(int, key);
        QFETCH(bool, flagged);
        auto send = [key](QWidget* to, QEvent::Type type, bool repeat, quint64 ms) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
            event.setTimestamp(ms);
            QApplication::sendEvent(to, &event);
        };
        // The key goes down in the game's window, before the box opens.
        QWidget game;
        const QtHost host = Silent(); // the keyboard is watched from the host's start
        send(&game, QEvent::KeyPress, false, 1000);

        bool openAfterHeldKey = false, closedByFreshKey = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QWidget* ok = box->button(QMessageBox::Ok); // it has the keyboard focus
            for (quint64 ms = 1500; ms < 1700; ms += 40) {
                if (flagged) {
                    send(ok, QEvent::KeyRelease, true, ms);
                    send(ok, QEvent::KeyPress, true, ms);
                } else {
                    send(ok, QEvent::KeyRelease, false, ms);
                    send(ok, QEvent::KeyPress, false, ms);
                }
            }
            send(ok, QEvent::KeyRelease, false, 1720); // let go at last
            QApplication::processEvents();
            openAfterHeldKey = box->isVisible();
            send(ok, QEvent::KeyPress, false, 2500);
            send(ok, QEvent::KeyRelease, false, 2600);
            QApplication::processEvents();
            closedByFreshKey = !box->isVisible();
            if (box->isVisible()) box->button(QMessageBox::Ok)->click();
        });
        tarvolin::ui::ModalBox(nullptr, tarvolin::kGameOverText, tarvolin::kGameBoxTitle);
        QVERIFY(openAfterHeldKey);
        QVERIFY(closedByFreshKey);
    }

    // The board's boxes stay within the screen's free area whatever the names in the files hold:
    // names of the longest the table keeps (255 characters), without a blank to wrap at.
    void boardBoxesStayWithinTheScreen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("255 W") << QString(255, QLatin1Char('W'));
        QTest::newRow("255 accented") << QString(255, QChar(0x00CB));
        QTest::newRow("255 wide") << QString(255, QChar(0x7530));
        QTest::newRow("words") << QStringLiteral("ANNA LEE ").repeated(28);
        QTest::newRow("short") << QStringLiteral("ANNA");
    }
    void boardBoxesStayWithinTheScreen() {
        QFETCH(QString, name);
        using namespace tarvolin;
        std::string text =
            std::string(kBoardHeader) + "\r\n\r\n\r\n" + kBallSpeeds[0].heading + "\r\n";
        for (int p = 1; p <= 5; ++p) {
            text += "# " + std::to_string(p) + std::string(16, ' ') + "900\t" +
                    std::string(9, ' ') + name.toStdString() + "\r\n";
        }
        text += std::string("\r\n") + kBallSpeeds[1].heading + "\r\n";
        for (int p = 1; p <= 5; ++p) {
            text += "# " + std::to_string(p) + std::string(16, ' ') + "0\t" + std::string(9, ' ') +
                    kBoardNoName + "\r\n";
        }
        text += std::string("\r\n\r\n") + kBoardMorePrompt;
        const SeenBox seen = RunBox(text, kBoardTitle);
        QVERIFY(seen.found);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(seen.size.width() <= area.width() && seen.size.height() <= area.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(seen.size.width())
                                .arg(seen.size.height())
                                .arg(area.width())
                                .arg(area.height())));
        // No word runs past the edge of the text.
        QVERIFY2(seen.widestWord <= seen.textWidth,
                 qPrintable(QStringLiteral("%1 > %2").arg(seen.widestWord).arg(seen.textWidth)));
        // Every line is still there, each name whole or cut short at its end ("...") after the
        // entry's place and score; the lines that fit are whole.
        const QStringList lines = seen.text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 20);
        for (int p = 1; p <= 5; ++p) {
            const QString line = lines[4 + p];
            const QString head = QStringLiteral("# ") + QString::number(p) + QString(16, ' ') +
                                 QStringLiteral("900\t") + QString(9, ' ');
            QVERIFY2(line == head + name ||
                         (line.startsWith(head + name.left(3)) && line.endsWith(QChar(0x2026)) &&
                          name.startsWith(line.mid(head.size()).chopped(1))),
                     qPrintable(line));
        }
        QCOMPARE(lines[12], QStringLiteral("# 1") + QString(16, ' ') + QStringLiteral("0\t") +
                                QString(9, ' ') + QString::fromLatin1(kBoardNoName));
        QCOMPARE(lines[19], QString::fromLatin1(kBoardMorePrompt));
    }

    void windowsAreCentredWithTheirFrames() {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect area = screen->availableGeometry();
        // The first window is framed only once shown; the second opens where it stays, centred
        // with the frame the first one got.
        for (const QSize size : {QSize(597, 417), QSize(744, 651)}) {
            QWidget window;
            window.setFixedSize(size);
            CentreOnScreen(window);
            const QPoint planned = window.pos();
            window.show();
            // Each check names its window: Qt Test keeps no trace of the case in a loop.
            const QByteArray which = size.width() == 744 ? "main window" : "welcome window";
            QVERIFY2(QTest::qWaitForWindowExposed(&window), which);
            QTRY_VERIFY2(PlacedOn(window.frameGeometry(), area), which);
            QVERIFY2(window.size() == size, which);
            // The run has the screen it means to test: on a small one, the main window with its
            // frame does not fit.
            QVERIFY2(
                area.contains(window.frameGeometry()) !=
                    (size.width() == 744 && qEnvironmentVariableIsSet("TARVOLIN_SMALL_SCREEN")),
                which);
            if (size.width() == 744) QVERIFY2(window.frameGeometry().topLeft() == planned, which);
            // The run has the frames it means to test.
            QVERIFY2(FrameOf(window).isNull() == qEnvironmentVariableIsSet("TARVOLIN_UNFRAMED"),
                     which);
        }
    }

    void notInstalledKeepsTheProgramsFolder() {
        QtHost host = Silent();
        host.place = ScoresPlace::ProgramFolder;
        QCOMPARE(host.ScoresFolder(), tarvolin::ProgramFolder());
    }

    void installedMakesTheDataFolderWithItsParents() {
        tarvolin::testing::TempFolder dir;
        const std::string data = dir.str() + "/new/data";
        EnvVar xdg("XDG_DATA_HOME", data);
        QtHost host = Silent();
        host.place = ScoresPlace::DataFolder;
        QCOMPARE(host.ScoresFolder(), data + "/tarvolin");
        QCOMPARE(ModeOf(data + "/tarvolin"), 0700u);
        QCOMPARE(ModeOf(dir.str() + "/new"), 0700u);
    }

    void installedWithoutXdgDataHomeUsesTheHomeFolder() {
        tarvolin::testing::TempFolder dir;
        EnvVar xdg("XDG_DATA_HOME", "");
        EnvVar home("HOME", dir.str());
        QtHost host = Silent();
        host.place = ScoresPlace::DataFolder;
        QCOMPARE(host.ScoresFolder(), dir.str() + "/.local/share/tarvolin");
        QCOMPARE(ModeOf(dir.str() + "/.local/share/tarvolin"), 0700u);
    }
};

QTEST_MAIN(QtHostTest)
#include "qt_host_test.moc"
