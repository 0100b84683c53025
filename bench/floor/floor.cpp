// tarvolin-floor: the least a Qt Widgets program of the game's size can cost, to measure the
// game against. One 744 x 632 window, no menu, no style, no pictures, no text: 100 rectangles
// that move and are painted anew 64 times a second, the rate of the game's timer. The window
// repaints in full each frame, so each frame really paints them all.
#include <algorithm>
#include <array>
#include <chrono>

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kWidth = 744;
constexpr int kHeight = 632;
constexpr int kCount = 100;
constexpr int kSide = 24;
constexpr std::chrono::microseconds kFrame{15625}; // 64 frames a second

class Floor : public QWidget {
  public:
    Floor() {
        setWindowTitle(QStringLiteral("Tarvolin floor"));
        setFixedSize(kWidth, kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Spread over the window, each with its own speed, so no two frames are alike.
        for (int i = 0; i < kCount; ++i) {
            const int dx = (1 + i % 5) * (i % 2 ? 1 : -1);
            const int dy = (1 + i % 3) * (i % 4 < 2 ? 1 : -1);
            boxes_[i] = {(i * 97) % (kWidth - kSide), (i * 61) % (kHeight - kSide), dx, dy};
        }
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &Floor::Frame);
        start_ = Clock::now();
        Schedule();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        for (int i = 0; i < kCount; ++i)
            p.fillRect(boxes_[i].x, boxes_[i].y, kSide, kSide, QColor::fromHsv(i * 3, 200, 230));
    }

  private:
    using Clock = std::chrono::steady_clock;
    struct Box {
        int x, y, dx, dy;
    };

    void Frame() {
        ++frames_;
        for (Box& b : boxes_) {
            b.x += b.dx;
            b.y += b.dy;
            if (b.x < 0 || b.x > kWidth - kSide) b.dx = -b.dx, b.x += 2 * b.dx;
            if (b.y < 0 || b.y > kHeight - kSide) b.dy = -b.dy, b.y += 2 * b.dy;
        }
        update();
        Schedule();
    }

    // Frames fall due at fixed times from the start, so the rate stays 64 a second however
    // late a single frame is.
    void Schedule() {
        using namespace std::chrono;
        const auto wait = start_ + kFrame * (frames_ + 1) - Clock::now();
        timer_.start(
            static_cast<int>(std::max<milliseconds::rep>(0, ceil<milliseconds>(wait).count())));
    }

    std::array<Box, kCount> boxes_{};
    QTimer timer_;
    Clock::time_point start_;
    long frames_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Floor floor;
    floor.show();
    return QApplication::exec();
}
