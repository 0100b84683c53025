// The pictures as the windows get them: each read from the resources at both scales, the
// window icon at every size, and one background decoded at a time.
#include <QtTest>

#include "ui/pictures.h"

using tarvolin::Picture;
using tarvolin::ui::LoadPicture;
using tarvolin::ui::Pictures;

class PicturesTest : public QObject {
    Q_OBJECT
  private slots:
    void everyPictureReadsAtBothScales_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"ball", "paddle", "brick1", "brick2", "brick3", "brick4", "brick5",
                                 "brick6", "back1", "back2", "back3", "intro"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyPictureReadsAtBothScales() {
        QFETCH(QString, name);
        const QPixmap single = LoadPicture(name, 1.0);
        const QPixmap twice = LoadPicture(name, 2.0);
        QVERIFY(!single.isNull());
        QCOMPARE(single.devicePixelRatio(), 1.0);
        // The double-size drawing: twice the pixels, the same size on the screen.
        QCOMPARE(twice.devicePixelRatio(), 2.0);
        QCOMPARE(twice.size(), single.size() * 2);
    }

    // Beyond twice their size the pictures come enlarged by a whole number, each pixel of the
    // double-size drawing a square of pixels, so that they are only ever drawn smaller; within
    // one such step a window being resized keeps the pictures it has.
    void largerScalesEnlargeByWholeNumbers_data() {
        QTest::addColumn<double>("dpr");
        QTest::addColumn<int>("scale");
        QTest::newRow("0.5") << 0.5 << 1;
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("1.25") << 1.25 << 2;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("2.01") << 2.01 << 4;
        QTest::newRow("3.38 (fullscreen at 3840 x 2160)") << 3.378 << 4;
        QTest::newRow("4") << 4.0 << 4;
        QTest::newRow("5.2") << 5.2 << 6;
    }
    void largerScalesEnlargeByWholeNumbers() {
        QFETCH(double, dpr);
        QFETCH(int, scale);
        QCOMPARE(tarvolin::ui::PictureScale(dpr), scale);
        const QPixmap brick = LoadPicture(QStringLiteral("brick3"), dpr);
        QCOMPARE(brick.devicePixelRatio(), qreal(scale));
        QCOMPARE(brick.size(), QSize(40, 16) * scale);
        if (scale <= 2) return;
        const QImage twice = LoadPicture(QStringLiteral("brick3"), 2.0).toImage();
        const QImage large = brick.toImage();
        const int k = scale / 2;
        for (int y = 0; y < twice.height(); y += 5)
            for (int x = 0; x < twice.width(); x += 3)
                QCOMPARE(large.pixel(x * k + k - 1, y * k + k - 1), twice.pixel(x, y));
    }

    // The window carries the icon at every size the icon theme has, each drawn for its size.
    void theIconHasEverySize() {
        QList<QSize> sizes = tarvolin::ui::AppIcon().availableSizes();
        std::sort(sizes.begin(), sizes.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes,
                 (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    }

    void oneBackgroundIsHeldAtATime() {
        Pictures pictures;
        pictures.Prepare(1.0);
        QCOMPARE(pictures.Back(Picture::None), nullptr);
        const QPixmap* first = pictures.Back(Picture::imgBack1);
        QVERIFY(first != nullptr && !first->isNull());
        const QPixmap held = *first;
        QVERIFY(!held.isDetached()); // shared with the one the window shows
        // Asked again, the same picture is not decoded again.
        QCOMPARE(pictures.Back(Picture::imgBack1)->cacheKey(), held.cacheKey());
        // The next background replaces it: our copy is then the only one left.
        QVERIFY(pictures.Back(Picture::imgBack2) != nullptr);
        QVERIFY(held.isDetached());
        QVERIFY(pictures.Back(Picture::imgBack2)->cacheKey() != held.cacheKey());
    }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
