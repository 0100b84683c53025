// tarvolin-floor: the least a Qt Widgets program of the game's size can cost, to measure the
// game against. One 744 x 632 window, no menu, no style, no pictures, no text: 100 rectangles
// that move above a paddle and are painted anew 64 times a second, the rate of the game's timer.
// The window repaints in full each frame, so each frame really paints them all.
//
//   tarvolin-floor [--tick] [--log FILE] [--seconds S]
//
// Left and Right move the paddle, a red bar where the game's stands, a step each frame while
// held. A press moves it a step and repaints at once; with --tick the keys are read only at the
// next frame, as a game whose keys wait for its timer (a press and release between two frames
// is then never seen). --log FILE writes a line for each frame's tick ("tick NS N") and each
// paint ("paint NS"), NS the monotonic clock in nanoseconds, N the frames so far. --seconds S
// ends the program after S seconds (the log is complete then).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kWidth = 744;
constexpr int kHeight = 632;
constexpr int kCount = 100;
constexpr int kSide = 24;
// The boxes stay above this row, so that only the paddle crosses the paddle's rows.
constexpr int kBoxesBottom = 520;
// The paddle where the game's stands at the start, and its step in pixels a frame.
constexpr QRect kPaddle{300, 536, 146, 15};
constexpr int kPaddleStep = 8;
constexpr std::chrono::microseconds kFrame{15625}; // 64 frames a second

class Floor : public QWidget {
  public:
    Floor(bool keysAtTick, std::FILE* log) : keysAtTick_(keysAtTick), log_(log) {
        setWindowTitle(QStringLiteral("Tarvolin floor"));
        setFixedSize(kWidth, kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Spread over the window, each with its own speed, so no two frames are alike.
        for (int i = 0; i < kCount; ++i) {
            const int dx = (1 + i % 5) * (i % 2 ? 1 : -1);
            const int dy = (1 + i % 3) * (i % 4 < 2 ? 1 : -1);
            boxes_[i] = {(i * 97) % (kWidth - kSide), (i * 61) % (kBoxesBottom - kSide), dx, dy};
        }
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &Floor::Frame);
        start_ = Clock::now();
        Schedule();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        Log("paint");
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        for (int i = 0; i < kCount; ++i)
            p.fillRect(boxes_[i].x, boxes_[i].y, kSide, kSide, QColor::fromHsv(i * 3, 200, 230));
        p.fillRect(paddle_, QColor(230, 40, 30));
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (e->isAutoRepeat()) return;
        if (e->key() == Qt::Key_Left) held_ = -1;
        if (e->key() == Qt::Key_Right) held_ = 1;
        if (held_ && !keysAtTick_) {
            MovePaddle();
            update();
        }
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        if (e->isAutoRepeat()) return;
        if ((e->key() == Qt::Key_Left && held_ < 0) || (e->key() == Qt::Key_Right && held_ > 0))
            held_ = 0;
    }

  private:
    using Clock = std::chrono::steady_clock;
    struct Box {
        int x, y, dx, dy;
    };

    void Frame() {
        ++frames_;
        Log("tick");
        for (Box& b : boxes_) {
            b.x += b.dx;
            b.y += b.dy;
            if (b.x < 0 || b.x > kWidth - kSide) b.dx = -b.dx, b.x += 2 * b.dx;
            if (b.y < 0 || b.y > kBoxesBottom - kSide) b.dy = -b.dy, b.y += 2 * b.dy;
        }
        MovePaddle();
        update();
        Schedule();
    }

    void MovePaddle() {
        const int x = std::clamp(paddle_.x() + held_ * kPaddleStep, 0, kWidth - paddle_.width());
        paddle_.moveLeft(x);
    }

    void Log(const char* what) {
        if (!log_) return;
        const auto ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
                .count();
        if (what[0] == 't')
            std::fprintf(log_, "%s %lld %ld\n", what, static_cast<long long>(ns), frames_);
        else
            std::fprintf(log_, "%s %lld\n", what, static_cast<long long>(ns));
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
    QRect paddle_ = kPaddle;
    int held_ = 0; // -1 Left, 1 Right, 0 neither
    bool keysAtTick_;
    std::FILE* log_;
    QTimer timer_;
    Clock::time_point start_;
    long frames_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    std::FILE* log = nullptr;
    const qsizetype logAt = args.indexOf(QStringLiteral("--log"));
    if (logAt > 0 && logAt + 1 < args.size()) {
        log = std::fopen(args[logAt + 1].toLocal8Bit().constData(), "w");
        if (!log) {
            std::fprintf(stderr, "tarvolin-floor: cannot write %s\n",
                         args[logAt + 1].toLocal8Bit().constData());
            return 1;
        }
    }
    Floor floor(args.contains(QStringLiteral("--tick")), log);
    floor.show();
    const qsizetype secondsAt = args.indexOf(QStringLiteral("--seconds"));
    if (secondsAt > 0 && secondsAt + 1 < args.size())
        QTimer::singleShot(static_cast<int>(args[secondsAt + 1].toDouble() * 1000),
                           [] { QApplication::exit(0); });
    const int status = QApplication::exec();
    if (log) std::fclose(log);
    return status;
}
