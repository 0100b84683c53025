// A screen too small for the main window: the scale that fits it, and the main window drawn at
// that scale, whole on the screen. Run on offscreen screens of several sizes
// (tests/ui/CMakeLists.txt); TARVOLIN_FIT names what the screen should get: "scaled" or "as is".
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

#include "ui/game_view.h"
#include "ui/main_window.h"
#include "ui/screen_fit.h"
#include "ui_support.h"

using tarvolin::ui::FittingScale;

namespace {

bool Red(const QColor& c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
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
        const QRect frame = w.frameGeometry();
        QTRY_VERIFY2(area.contains(w.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(area.width())
                                    .arg(area.height())));

        const QImage image = w.Playfield()->grab().toImage();
        const qreal px = scale * image.devicePixelRatio(); // image pixels per playfield pixel
        QCOMPARE(image.size(), (QSizeF(744, 632) * px).toSize());
        auto at = [&](qreal x, qreal y) { return image.pixelColor(int(x * px), int(y * px)); };
        QVERIFY(Red(at(740, 300))); // the right wall
        QVERIFY(Red(at(4, 300)));   // the left wall
        int level = 0;              // "Level:", red, in the status strip
        for (int y = 582; y < 615; ++y)
            for (int x = 624; x < 717; ++x) level += Red(at(x, y));
        QVERIFY2(level > 30, qPrintable(QString::number(level)));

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
