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
