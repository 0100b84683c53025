// The playfield's size in every window: the scale that fits a screen too small for the main
// window, and the main window drawn at that scale, whole on the screen; the playfield in windows
// of every shape up to a 4K screen, centred and whole; and a window that moves to a smaller
// screen made to fit it. Run on offscreen screens of several sizes (tests/ui/CMakeLists.txt);
// TARVOLIN_FIT names what the screen should get: "scaled" or "as is".
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "ui/game_view.h"
#include "ui/main_window.h"
#include "ui/screen_fit.h"
#include "ui_support.h"

using tarvolin::ui::FittingScale;
using tarvolin::ui::PlaceField;

namespace {

bool Red(const QColor& c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

QString Shown(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The whole playfield drawn in a grab of it: both side walls at its edges, the bricks' rows,
// and "Level:" at the bottom right of the status strip, read in the playfield's own pixels.
void VerifyWholePlayfield(QWidget* view, qreal scale) {
    const QImage image = view->grab().toImage();
    const qreal px = scale * image.devicePixelRatio(); // image pixels per playfield pixel
    QCOMPARE(image.size(), (QSizeF(744, 632) * px).toSize());
    auto at = [&](qreal x, qreal y) { return image.pixelColor(int(x * px), int(y * px)); };
    QVERIFY(Red(at(740, 300))); // the right wall
    QVERIFY(Red(at(4, 300)));   // the left wall
    int level = 0;              // "Level:", red, in the status strip
    for (int y = 582; y < 615; ++y)
        for (int x = 624; x < 717; ++x) level += Red(at(x, y));
    QVERIFY2(level > 30, qPrintable(QString::number(level)));
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
  private slots:
    void theScaleThatFits_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<double>("dpr");
        QTest::addColumn<double>("scale");
        // The playfield is 744 x 632; the frame and the menu bar take 8 across and 63 down.
        QTest::newRow("room to spare") << QSize(1280, 1024) << 1.0 << 1.0;
        QTest::newRow("just enough") << QSize(752, 695) << 1.0 << 1.0;
        QTest::newRow("a pixel short") << QSize(752, 694) << 1.0 << 0.99;
        QTest::newRow("1024 x 600") << QSize(1024, 600) << 1.0 << 0.84;
        QTest::newRow("1093 x 614") << QSize(1093, 614) << 1.0 << 0.87;
        // 1366 x 768 at 125 %: 108 % of a device pixel per pixel, at most.
        QTest::newRow("1093 x 614 at 1.25") << QSize(1093, 614) << 1.25 << 1.08 / 1.25;
        QTest::newRow("1024 x 600 at 2") << QSize(1024, 600) << 2.0 << 1.69 / 2;
        QTest::newRow("too narrow as well") << QSize(640, 480) << 1.0 << 0.65;
        QTest::newRow("too narrow only") << QSize(700, 1024) << 1.0 << 0.93;
    }
    void theScaleThatFits() {
        QFETCH(QSize, area);
        QFETCH(double, dpr);
        QFETCH(double, scale);
        const QSize playfield(744, 632), fixed(8, 63);
        const double got = FittingScale(area, playfield, fixed, dpr);
        QVERIFY2(std::abs(got - scale) < 1e-9, qPrintable(QString::number(got, 'g', 17)));
        // The window fits at that scale, and a percent more would not.
        auto fits = [&](double s) {
            return playfield.width() * s + fixed.width() <= area.width() + 1e-9 &&
                   playfield.height() * s + fixed.height() <= area.height() + 1e-9;
        };
        QVERIFY(fits(got));
        if (got < 1.0) QVERIFY(!fits(got + 0.01 / dpr));
    }

    // The playfield in the window's area below the menu bar: the largest scale at which it fits
    // with its proportions, filling the area across or down, centred, whole.
    void thePlayfieldFillsItsRoom_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("the usual size") << QSize(744, 632) << 1.0 << QRect(0, 0, 744, 632);
        QTest::newRow("wider") << QSize(1000, 632) << 1.0 << QRect(128, 0, 744, 632);
        QTest::newRow("taller") << QSize(744, 900) << 1.0 << QRect(0, 134, 744, 632);
        QTest::newRow("twice") << QSize(1488, 1264) << 2.0 << QRect(0, 0, 1488, 1264);
        // Fullscreen at 1920 x 1080 with a menu bar of 25: as high as the screen allows.
        QTest::newRow("1920 x 1055")
            << QSize(1920, 1055) << 1055 / 632.0 << QRect(339, 0, 1242, 1055);
        QTest::newRow("3840 x 2135")
            << QSize(3840, 2135) << 2135 / 632.0 << QRect(663, 0, 2513, 2135);
        QTest::newRow("narrow and tall")
            << QSize(800, 1200) << 800 / 744.0 << QRect(0, 260, 800, 680);
        QTest::newRow("the smallest") << QSize(186, 158) << 0.25 << QRect(0, 0, 186, 158);
    }
    void thePlayfieldFillsItsRoom() {
        QFETCH(QSize, room);
        QFETCH(double, scale);
        QFETCH(QRect, rect);
        const auto place = PlaceField(room, QSize(744, 632));
        QVERIFY2(std::abs(place.scale - scale) < 1e-12, qPrintable(QString::number(place.scale)));
        QCOMPARE(place.rect, rect);
        QVERIFY(QRect(QPoint(0, 0), room).contains(place.rect));
        QVERIFY(place.rect.width() == room.width() || place.rect.height() == room.height());
    }

    // The main window resized to every shape, up to a 4K screen's: the playfield centred in
    // the area below the menu bar, and the whole of it drawn; the menu bar keeps its height.
    void theWindowScalesThePlayfield_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("the usual size") << QSize();
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("3840 x 2160") << QSize(3840, 2160);
        QTest::newRow("narrow and tall") << QSize(600, 1000);
        QTest::newRow("small") << QSize(300, 300);
    }
    void theWindowScalesThePlayfield() {
        QFETCH(QSize, window);
        tarvolin::uitest::LoggingQtHost rec;
        tarvolin::ui::MainWindow w(rec.host);
        w.Load();
        const int bar = w.menuBar()->height();
        if (window.isValid()) w.resize(window);
        QApplication::processEvents();
        QWidget* view = w.Playfield();
        const QRect room(0, bar, w.width(), w.height() - bar);
        const QRect field(view->mapTo(&w, QPoint(0, 0)), view->size());
        QVERIFY2(room.contains(field), qPrintable(Shown(field) + " in " + Shown(room)));
        QVERIFY(field.width() == room.width() || field.height() == room.height());
        QVERIFY(std::abs(field.center().x() - room.center().x()) <= 1);
        QVERIFY(std::abs(field.center().y() - room.center().y()) <= 1);
        QCOMPARE(w.menuBar()->height(), bar);
        const qreal scale = w.Playfield()->Scale();
        QVERIFY(std::abs(scale - std::min(room.width() / 744.0, room.height() / 632.0)) < 1e-9);
        VerifyWholePlayfield(view, scale);
    }

    // Moved to a smaller screen, a window too large for it is made to fit it, by the same rule
    // as a window opening there, and stands wholly on it.
    void aScreenChangeFitsTheWindowAgain() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2) QSKIP("run on two screens of their own (two_screens.json)");
        QScreen* small = screens[1];
        tarvolin::uitest::LoggingQtHost rec;
        tarvolin::ui::MainWindow w(rec.host);
        w.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setGeometry(100, 100, 1600, 1300);
        QTRY_COMPARE(w.Playfield()->height(), 1300 - w.menuBar()->height());
        w.windowHandle()->setScreen(small);
        const QRect area = small->availableGeometry();
        QTRY_VERIFY2(area.contains(w.frameGeometry()),
                     qPrintable(Shown(w.frameGeometry()) + " on " + Shown(area)));
        const qreal scale = w.Playfield()->Scale();
        QVERIFY2(scale < 1.0, qPrintable(QString::number(scale)));
        // As large as fits: a percent more would not.
        QVERIFY((744 * (scale + 0.01) > area.width() - 4) ||
                (632 * (scale + 0.01) + w.menuBar()->height() > area.height() - 4));
        VerifyWholePlayfield(w.Playfield(), scale);
    }

    // The main window opened on the screen stands on it whole, frame included, with the whole
    // playfield drawn: the right wall at its right edge, the level at the bottom.
    void theMainWindowFitsTheScreen() {
        const QByteArray expected = qgetenv("TARVOLIN_FIT");
        if (expected.isEmpty()) QSKIP("run on a screen of its own (TARVOLIN_FIT)");
        tarvolin::uitest::LoggingQtHost rec;
        tarvolin::ui::MainWindow w(rec.host);
        w.Load();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const qreal scale = w.Playfield()->Scale();
        QCOMPARE(scale < 1.0, expected == "scaled");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY2(area.contains(w.frameGeometry()),
                     qPrintable(Shown(w.frameGeometry()) + " on " + Shown(area)));

        VerifyWholePlayfield(w.Playfield(), scale);

        // The pointer hides over a brick, where the brick is drawn.
        auto shapeAt = [&](qreal x, qreal y) {
            const QPointF p(x * scale, y * scale);
            QMouseEvent move(QEvent::MouseMove, p, w.Playfield()->mapToGlobal(p), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w.Playfield(), &move);
            return w.Playfield()->cursor().shape();
        };
        QCOMPARE(shapeAt(372, 400), Qt::ArrowCursor);
        QVERIFY(shapeAt(700, 216) != Qt::ArrowCursor); // the bottom row's last brick
        QCOMPARE(shapeAt(372, 400), Qt::ArrowCursor);
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
