#include "ui/pictures.h"

#include <cmath>

#include <QDir>
#include <QImageReader>

// The resources live in a static library: they are registered by hand, at global scope.
static void InitAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace tarvolin::ui {

namespace {
void EnsureResources() {
    static const bool done = (InitAssets(), true);
    (void)done;
}

// A PNG of the resources. The reader is told the format and told not to guess: left to guess,
// or even given the format but allowed to guess, Qt first loads every image-format plugin it
// has (SVG, JPEG, GIF, ICO) to ask each of them, which only delays the start.
QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
} // namespace

int PictureScale(qreal dpr) {
    if (dpr <= 1.0) return 1;
    return 2 * int(std::ceil(dpr / 2.0 - 1e-9));
}

QPixmap LoadPicture(const QString& name, qreal dpr) {
    EnsureResources();
    const int scale = PictureScale(dpr);
    if (scale > 1) {
        QPixmap large = ReadPng(QStringLiteral(":/%1@2x.png").arg(name));
        if (!large.isNull()) {
            // Every pixel into a square of pixels, unsmoothed: the painter then only ever
            // makes the picture smaller, which keeps its grain and edges sharp, where enlarging
            // the double-size drawing by a fraction would soften them.
            if (scale > 2)
                large = large.scaled(large.size() * (scale / 2), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
            large.setDevicePixelRatio(scale);
            return large;
        }
    }
    return ReadPng(QStringLiteral(":/%1.png").arg(name));
}

QIcon AppIcon() {
    EnsureResources();
    // Every size the icon is drawn at, as the icon theme has them: the window hands them all to
    // the desktop, so a title bar takes a small one and a dock or a task switcher a large one,
    // each drawn for its size instead of scaled from another.
    QIcon icon;
    const QDir resources(QStringLiteral(":/"));
    for (const QString& name :
         resources.entryList({QStringLiteral("icon*.png")}, QDir::Files, QDir::Name)) {
        QPixmap pixmap = ReadPng(resources.filePath(name));
        if (!pixmap.isNull()) icon.addPixmap(pixmap);
    }
    return icon;
}

QCursor BlankPointer() {
    const QPixmap blank = LoadPicture(QStringLiteral("cursor_blank"), 1.0);
    if (blank.isNull()) return QCursor(Qt::BlankCursor);
    return QCursor(blank, 0, 0);
}

void Pictures::Prepare(qreal dpr) {
    if (PictureScale(dpr) == scale_) return;
    scale_ = PictureScale(dpr);
    ball = LoadPicture(QStringLiteral("ball"), dpr);
    paddle = LoadPicture(QStringLiteral("paddle"), dpr);
    for (int k = 0; k < 6; ++k) bricks[k] = LoadPicture(QStringLiteral("brick%1").arg(k + 1), dpr);
    back_ = {};
    backShown_ = Picture::None;
}

const QPixmap* Pictures::Back(Picture p) {
    // One background decoded at a time: each is 744 x 632 pixels (four times that at 2x), and
    // the window shows one until the next level group changes it.
    if (p != backShown_) {
        backShown_ = p;
        back_ = {};
        switch (p) {
        case Picture::imgBack1: back_ = LoadPicture(QStringLiteral("back1"), scale_); break;
        case Picture::imgBack2: back_ = LoadPicture(QStringLiteral("back2"), scale_); break;
        case Picture::imgBack3: back_ = LoadPicture(QStringLiteral("back3"), scale_); break;
        case Picture::None: break;
        }
    }
    return back_.isNull() ? nullptr : &back_;
}

} // namespace tarvolin::ui
