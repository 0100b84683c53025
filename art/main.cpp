// Draws every picture of the game and writes them as PNG files into the folder given on the
// command line:  tarvolin-make-art OUTDIR
//
// Each picture is drawn by one function in logical pixels (the size the game uses) with a scale
// factor, so the "@2x" files are drawn at double resolution rather than enlarged (the blank
// pointer has no "@2x" file: the game never reads one). Everything random
// comes from fixed seeds and is laid out in logical pixels before any pixel is touched, so both
// sizes show the same stars, corals and debris, and every run writes the same files.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include "art/pictures.h"

namespace {

using namespace tarvolin::art;

struct Picture {
    const char* name;
    std::function<QImage(double)> draw;
};

bool Save(const QImage& img, const QString& path) {
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "tarvolin-make-art: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
    return true;
}

bool SaveText(const std::string& text, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) {
        std::fprintf(stderr, "tarvolin-make-art: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %zu bytes\n", qPrintable(path), text.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvolin-make-art OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "tarvolin-make-art: cannot create %s\n", argv[1]);
        return 1;
    }
    // brick1 to brick6, the rows from the bottom up: yellow, orange, red, blue, purple, magenta.
    const Rgb brickColours[6] = {Rgb255(240, 220, 40), Rgb255(245, 130, 20), Rgb255(215, 35, 35),
                                 Rgb255(40, 95, 235),  Rgb255(135, 55, 210), Rgb255(220, 35, 190)};
    std::vector<Picture> pictures = {
        {"ball", DrawBall},   {"paddle", DrawPaddle}, {"back1", DrawBack1}, {"back2", DrawBack2},
        {"back3", DrawBack3}, {"intro", DrawIntro},   {"icon", DrawIcon},
    };
    for (int i = 0; i < 6; ++i) {
        static const char* names[6] = {"brick1", "brick2", "brick3", "brick4", "brick5", "brick6"};
        const Rgb colour = brickColours[i];
        pictures.push_back({names[i], [colour, i](double s) {
                                return DrawBrick(s, colour, 500u + uint32_t(i) * 37u);
                            }});
    }
    bool ok = true;
    for (const auto& pic : pictures) {
        ok &= Save(pic.draw(1.0), outDir + "/" + pic.name + ".png");
        ok &= Save(pic.draw(2.0), outDir + "/" + pic.name + "@2x.png");
    }
    // The blank pointer is read at its own size on every screen: one size only.
    ok &= Save(DrawBlank(1.0), outDir + "/cursor_blank.png");
    // The desktop entry wants a large icon.
    ok &= Save(DrawIcon(4.0), outDir + "/icon-256.png");
    // Smaller icons for the installed icon theme (menus, task bars, file lists).
    ok &= Save(DrawSmallIcon(0.25), outDir + "/icon-16.png");
    for (int px : {32, 48}) {
        ok &= Save(DrawIcon(px / 64.0), outDir + "/icon-" + QString::number(px) + ".png");
    }
    // And one that scales to any size.
    ok &= SaveText(IconSvg(), outDir + "/icon.svg");
    return ok ? 0 : 1;
}
