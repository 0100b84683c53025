// tarvolin-key-latency: times a window's answer to a key, from the press (sent through XTest) to
// the first change of the paddle's pixels on the screen (seen through XDamage).
//
//   tarvolin-key-latency [--name TITLE | --window ID] [--presses N] [--scale S] [--gap LO,HI]
//                        [--timeout MS] [--control-every N] [--poll-every N] [--tap MS]
//                        [--state play|idle|any] [--serve] [--field-height PX] [--seed N]
//                        [--intervals]
//
// The window is the first viewable one titled TITLE (default " TARVOLIN!!!") or the given id; it
// gets the keyboard focus. The playfield is the bottom FIELD-HEIGHT (default 632) pixels of the
// window at scale 1, the paddle's rows are 536 to 550 of the playfield, and the paddle moves
// sideways along them: everything scales by S (QT_SCALE_FACTOR). The paddle's middle row is its
// witness: it is read before each press, and a damage over the paddle's rows counts as the answer
// only if the paddle's red run on that row (or, where none is found, the row) has changed since.
//
// N presses (default 20) of Left or Right, each at a random moment LO to HI ms (default 100 to
// 400) after the one before, each released as soon as the paddle moved or after MS ms (default
// 100), one line each on stdout:
//
//   press key=Right ms=9.81 ack_ms=0.09 frame_ms=3.20 [poll_ms=9.95]
//                                the press answered after 9.81 ms; the X server reported a
//                                request sent right after the press handled 0.09 ms after it
//                                (its own delay before the window could see the key, unless it
//                                served the window's answer first); the window's last frame
//                                had come 3.20 ms before the press
//   press key=Left missed ...    no change within MS ms
//   control seen=0               a press the window never got (see below)
//   tap key=Left moved=1         --tap: released after MS ms, did the paddle move?
//   serve                        --serve: Space pressed, the game had stopped
//
// --control-every N makes every Nth press a control: the press goes to an unseen window of the
// tool's own while the window under test keeps the focus (taking the focus away would pause the
// game, a change of its own), and no change may be seen (seen=1 would mean the tool counts changes
// that no press caused). --poll-every N also reads the row every 0.25 ms
// after every Nth press: poll_ms cross-checks the damage's time. --tap MS makes every press a tap:
// the key is released MS ms after the press, and the row is compared 100 ms later.
//
// --state play waits before each press until the window has drawn a frame within the last 100
// ms (a ball moving); with --serve, when nothing was drawn for 300 ms it presses Space (the
// game's serve) first. --state idle waits until nothing was drawn for 300 ms (the game's clock
// asleep). The frames are the window's damage, a gap of 1 ms or more starting a new one; at the
// end a line "frames N p50 P p95 P p99 P max P" gives their intervals in ms, gaps of 200 ms or
// more (the clock asleep) and gaps across a serve left out, and --intervals prints each interval
// ("interval 15.62").
//
// Exit status: 0; 1 if the X server lacks XTest or XDamage or the window is not there; 2 for a
// usage error; 3 if the window did not reach the wanted state within 5 s (30 s for idle) or lost
// the keyboard focus (a box opened over it): the lines printed until then stand.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <time.h>

namespace {

// The paddle's rows in the playfield at scale 1, and the playfield's height.
constexpr int kPaddleTop = 536;
constexpr int kPaddleBottom = 551; // one past the last row
constexpr int kPaddleRow = 543;    // the middle row, the witness
constexpr int kFieldWidth = 744;   // the playfield's width, centred across the window
constexpr int kFieldHeight = 632;
// Damage events closer than this belong to one frame; a longer gap means the clock slept.
constexpr double kFrameJoinMs = 1.0;
constexpr double kAsleepMs = 200.0;
constexpr double kPollMs = 0.25;

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A row that cannot be read (the window unmapped meanwhile) reads as empty, not as the end.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

struct Options {
    std::string name = " TARVOLIN!!!";
    Window window = 0;
    int presses = 20;
    double scale = 1;
    int fieldHeight = kFieldHeight;
    double gapLo = 100, gapHi = 400;
    double timeout = 100;
    int controlEvery = 0;
    int pollEvery = 0;
    double tap = 0;
    enum class State { Any, Play, Idle } state = State::Any;
    bool serve = false;
    bool intervals = false;
    unsigned seed = 0;
};

std::string Title(Display* d, Window w) {
    std::string title;
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False, utf8, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The first viewable window under root titled exactly `name`, depth first (a window manager
// puts the program's window inside its frame).
Window FindWindow(Display* d, Window root, const std::string& name) {
    Window parent = 0, rootOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, root, &rootOut, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (Title(d, children[i]) == name)
            found = children[i];
        else
            found = FindWindow(d, children[i], name);
    }
    if (children) XFree(children);
    return found;
}

class Probe {
  public:
    Probe(Display* d, Window w, const Options& o) : d_(d), w_(w), o_(o), random_(o.seed) {
        XWindowAttributes shape{};
        XGetWindowAttributes(d, w, &shape);
        width_ = shape.width;
        // A window wider than the playfield (maximised, fullscreen) has black margins beside it.
        fieldLeft_ = (width_ - static_cast<int>(std::lround(kFieldWidth * o.scale))) / 2;
        fieldRight_ = width_ - fieldLeft_;
        const int top = shape.height - static_cast<int>(std::lround(o.fieldHeight * o.scale));
        bandTop_ = top + static_cast<int>(std::lround(kPaddleTop * o.scale));
        bandBottom_ = top + static_cast<int>(std::lround(kPaddleBottom * o.scale));
        row_ = top + static_cast<int>(std::lround(kPaddleRow * o.scale));
        int error = 0;
        XDamageQueryExtension(d, &damageEvent_, &error);
        XDamageCreate(d, w, XDamageReportRawRectangles);
        // The controls' presses are sent to a window of our own that nobody sees.
        XSetWindowAttributes a{};
        a.override_redirect = True;
        sink_ = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                              CopyFromParent, CWOverrideRedirect, &a);
        XMapWindow(d, sink_);
        // A property of the sink changed after each press tells when the X server has handled
        // the press: the server handles one client's requests in order.
        XSelectInput(d, sink_, PropertyChangeMask);
        ackAtom_ = XInternAtom(d, "TARVOLIN_KEY_LATENCY_ACK", False);
        Focus(w_);
    }

    // Runs the presses; false if the window left the wanted state.
    bool Run() {
        for (int i = 1; i <= o_.presses; ++i) {
            std::uniform_real_distribution<double> gap(o_.gapLo, o_.gapHi);
            Pump(NowMs() + gap(random_), false);
            if (!Ready()) return false;
            if (o_.controlEvery > 0 && i % o_.controlEvery == 0)
                Control();
            else if (o_.tap > 0)
                Tap();
            else
                Press(o_.pollEvery > 0 && i % o_.pollEvery == 0);
            std::fflush(stdout);
        }
        return true;
    }

    // The frame intervals seen, in ms.
    void PrintFrames() {
        if (o_.intervals)
            for (double g : intervals_) std::printf("interval %.3f\n", g);
        std::sort(intervals_.begin(), intervals_.end());
        auto at = [this](double q) {
            const std::size_t n = intervals_.size();
            return n ? intervals_[std::min(n - 1, std::size_t(q * double(n)))] : 0.0;
        };
        std::printf("frames %ld p50 %.2f p95 %.2f p99 %.2f max %.2f\n", frames_, at(0.5), at(0.95),
                    at(0.99), intervals_.empty() ? 0.0 : intervals_.back());
    }

  private:
    void Focus(Window w) {
        XSetInputFocus(d_, w, RevertToParent, CurrentTime);
        XSync(d_, False);
    }

    bool HasFocus() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d_, &focus, &revert);
        return focus == w_;
    }

    // A key event for the tool's own unseen window, and for nobody else: the window under test
    // keeps the focus and never hears of it.
    void SendToSink(KeySym sym, bool down) {
        XKeyEvent e{};
        e.type = down ? KeyPress : KeyRelease;
        e.display = d_;
        e.window = sink_;
        e.root = DefaultRootWindow(d_);
        e.time = CurrentTime;
        e.same_screen = True;
        e.keycode = XKeysymToKeycode(d_, sym);
        XSendEvent(d_, sink_, False, NoEventMask, reinterpret_cast<XEvent*>(&e));
        XFlush(d_);
    }

    void Key(KeySym sym, bool down) {
        XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, sym), down ? True : False, CurrentTime);
        XFlush(d_);
    }

    // What the witness row shows now: where the paddle's red run lies (the walls are red too,
    // but narrow), or where none is found, the row's pixels. A ball lost beside the paddle crosses
    // the row but leaves the red run as it was.
    struct Sight {
        int first = -1, last = -1;
        std::vector<char> row;
        bool operator==(const Sight& o) const {
            return first >= 0 && o.first >= 0 ? first == o.first && last == o.last : row == o.row;
        }
        int Centre() const { return first < 0 ? -1 : (first + last) / 2; }
    };
    Sight Look() {
        Sight s;
        XImage* image =
            XGetImage(d_, w_, 0, row_, static_cast<unsigned>(width_), 1, AllPlanes, ZPixmap);
        if (!image) return s;
        s.row.assign(image->data, image->data + image->bytes_per_line);
        XDestroyImage(image);
        if (s.row.size() < std::size_t(width_) * 4) return s;
        int best = 0, bestEnd = 0, run = 0;
        for (int x = 0; x < width_; ++x) {
            // 32-bit pixels, blue first (the X servers of this desktop).
            const auto* p = reinterpret_cast<const unsigned char*>(&s.row[std::size_t(x) * 4]);
            run = p[2] > 180 && p[1] < 170 && p[0] < 100 ? run + 1 : 0;
            if (run > best) best = run, bestEnd = x;
        }
        if (best >= 20 * o_.scale) s.first = bestEnd - best + 1, s.last = bestEnd;
        return s;
    }

    // Left or Right: away from a wall the paddle stands near, else the other way from the last.
    KeySym Direction(const Sight& now) {
        const int centre = now.Centre();
        const int margin = static_cast<int>(120 * o_.scale);
        if (centre >= 0 && centre < fieldLeft_ + margin) return lastKey_ = XK_Right;
        if (centre >= 0 && centre > fieldRight_ - margin) return lastKey_ = XK_Left;
        return lastKey_ = lastKey_ == XK_Left ? XK_Right : XK_Left;
    }

    // Handles the X server's events until `until`; with `stopAtBand`, returns the arrival time
    // of the first damage over the paddle's rows at once. Returns -1 otherwise.
    double Pump(double until, bool stopAtBand) {
        for (;;) {
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type == PropertyNotify && e.xproperty.atom == ackAtom_) {
                    if (ack_ < 0) ack_ = NowMs();
                    continue;
                }
                if (e.type != damageEvent_ + XDamageNotify) continue;
                const double t = NowMs();
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(e);
                if (t - lastDamage_ >= kFrameJoinMs) NewFrame(t);
                lastDamage_ = t;
                const int y0 = damage.area.y, y1 = damage.area.y + damage.area.height;
                if (stopAtBand && y0 < bandBottom_ && y1 > bandTop_) return t;
            }
            const double left = until - NowMs();
            if (left <= 0) return -1;
            pollfd p{ConnectionNumber(d_), POLLIN, 0};
            const timespec wait{static_cast<time_t>(left / 1e3),
                                static_cast<long>(std::fmod(left, 1e3) * 1e6)};
            ppoll(&p, 1, &wait, nullptr);
        }
    }

    // A gap of the clock asleep, or one that spans a serve, is no frame interval of play.
    void NewFrame(double t) {
        ++frames_;
        if (!broken_ && t - lastFrame_ < kAsleepMs) intervals_.push_back(t - lastFrame_);
        broken_ = false;
        lastFrame_ = t;
    }

    // Waits for the state the presses are wanted in.
    bool Ready() {
        using State = Options::State;
        if (o_.state == State::Any) return true;
        const double start = NowMs();
        const double limit = o_.state == State::Idle ? 30'000 : 5'000;
        int serves = 0;
        for (;;) {
            // A box the game opened (Game Over) has taken the keyboard: keys would press its
            // buttons.
            if (!HasFocus()) return false;
            const double now = NowMs();
            const double quiet = now - lastDamage_;
            if (o_.state == State::Play && quiet < 100) return true;
            if (o_.state == State::Idle && quiet >= 300) return true;
            if (now - start > limit) return false;
            if (o_.state == State::Play && o_.serve && quiet >= 300 && serves < 3) {
                // The ball was lost: serve the next, holding Space for a tenth of a second as a
                // finger would, so that a game step sees it down.
                ++serves;
                broken_ = true;
                std::printf("serve\n");
                Key(XK_space, true);
                Pump(NowMs() + 100, false);
                Key(XK_space, false);
                Pump(NowMs() + 500, false);
                continue;
            }
            Pump(now + 5, false);
        }
    }

    // Presses and waits for the witness row to change: the arrival of the damage that showed
    // the change, and with `poll` also the first read of the row that saw it.
    struct Answer {
        double damage = -1, poll = -1;
    };
    Answer Watch(const Sight& before, double pressed, bool poll) {
        Answer a;
        const double deadline = pressed + o_.timeout;
        double nextPoll = pressed + kPollMs;
        while (NowMs() < deadline && (a.damage < 0 || (poll && a.poll < 0))) {
            const bool polling = poll && a.poll < 0;
            const double t = Pump(polling ? std::min(nextPoll, deadline) : deadline, a.damage < 0);
            if (t >= 0 && a.damage < 0 && !(Look() == before)) a.damage = t;
            if (polling && NowMs() >= nextPoll) {
                if (!(Look() == before)) a.poll = NowMs();
                nextPoll += kPollMs;
            }
        }
        return a;
    }

    void Press(bool poll) {
        const Sight before = Look();
        const KeySym key = Direction(before);
        const double pressed = NowMs();
        const double sinceFrame = pressed - lastDamage_;
        Key(key, true);
        ack_ = -1;
        const unsigned char nothing = 0;
        XChangeProperty(d_, sink_, ackAtom_, XA_INTEGER, 8, PropModeReplace, &nothing, 1);
        XFlush(d_);
        const Answer a = Watch(before, pressed, poll);
        // The answer to the property may come after the window's: the server may have served
        // the window's frame first.
        if (ack_ < 0) Pump(NowMs() + 20, false);
        Key(key, false);
        std::printf("press key=%s", key == XK_Left ? "Left" : "Right");
        if (a.damage < 0)
            std::printf(" missed");
        else
            std::printf(" ms=%.3f", a.damage - pressed);
        if (ack_ >= 0) std::printf(" ack_ms=%.3f", ack_ - pressed);
        std::printf(" frame_ms=%.3f", sinceFrame);
        if (poll) {
            if (a.poll < 0)
                std::printf(" poll_missed");
            else
                std::printf(" poll_ms=%.3f", a.poll - pressed);
        }
        std::printf("\n");
    }

    void Control() {
        Pump(NowMs() + 30, false);
        const Sight before = Look();
        const double pressed = NowMs();
        SendToSink(lastKey_, true);
        const Answer a = Watch(before, pressed, false);
        SendToSink(lastKey_, false);
        Pump(NowMs() + 30, false);
        if (a.damage < 0)
            std::printf("control seen=0\n");
        else
            std::printf("control seen=1 ms=%.3f\n", a.damage - pressed);
    }

    void Tap() {
        const Sight before = Look();
        const KeySym key = Direction(before);
        Key(key, true);
        Pump(NowMs() + o_.tap, false);
        Key(key, false);
        Pump(NowMs() + 100, false);
        std::printf("tap key=%s moved=%d\n", key == XK_Left ? "Left" : "Right",
                    !(Look() == before) ? 1 : 0);
    }

    Display* d_;
    Window w_;
    Window sink_ = 0;
    Atom ackAtom_ = 0;
    double ack_ = -1; // when the X server told of the property changed after the last press
    const Options& o_;
    std::mt19937 random_;
    int width_ = 0, row_ = 0, bandTop_ = 0, bandBottom_ = 0;
    int fieldLeft_ = 0, fieldRight_ = 0; // the playfield's edges across the window
    int damageEvent_ = 0;
    double lastDamage_ = -1e9, lastFrame_ = -1e9;
    long frames_ = 0;
    bool broken_ = false;
    std::vector<double> intervals_; // between frames, in ms
    KeySym lastKey_ = XK_Right;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: tarvolin-key-latency [--name TITLE | --window ID] [--presses N] "
                 "[--scale S] [--gap LO,HI] [--timeout MS] [--control-every N] [--poll-every N] "
                 "[--tap MS] [--state play|idle|any] [--serve] [--field-height PX] [--seed N] "
                 "[--intervals]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    Options o;
    o.seed = static_cast<unsigned>(NowMs() * 1000);
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--serve") {
            o.serve = true;
            continue;
        }
        if (opt == "--intervals") {
            o.intervals = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        if (opt == "--name")
            o.name = v;
        else if (opt == "--window")
            o.window = std::strtoul(v, nullptr, 0);
        else if (opt == "--presses")
            o.presses = std::atoi(v);
        else if (opt == "--scale")
            o.scale = std::atof(v);
        else if (opt == "--field-height")
            o.fieldHeight = std::atoi(v);
        else if (opt == "--timeout")
            o.timeout = std::atof(v);
        else if (opt == "--control-every")
            o.controlEvery = std::atoi(v);
        else if (opt == "--poll-every")
            o.pollEvery = std::atoi(v);
        else if (opt == "--tap")
            o.tap = std::atof(v);
        else if (opt == "--seed")
            o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 0));
        else if (opt == "--gap") {
            if (std::sscanf(v, "%lf,%lf", &o.gapLo, &o.gapHi) != 2 || o.gapHi < o.gapLo)
                return Usage();
        } else if (opt == "--state") {
            const std::string s = v;
            if (s == "play")
                o.state = Options::State::Play;
            else if (s == "idle")
                o.state = Options::State::Idle;
            else if (s != "any")
                return Usage();
        } else
            return Usage();
    }
    if (o.presses < 1 || o.scale <= 0 || o.timeout <= 0) return Usage();

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "tarvolin-key-latency: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor) ||
        !XDamageQueryExtension(d, &event, &error)) {
        std::fprintf(stderr, "tarvolin-key-latency: the X server lacks XTest or XDamage\n");
        return 1;
    }
    Window w = o.window ? o.window : FindWindow(d, DefaultRootWindow(d), o.name);
    if (!w) {
        std::fprintf(stderr, "tarvolin-key-latency: no window titled '%s'\n", o.name.c_str());
        return 1;
    }
    Probe probe(d, w, o);
    const bool ok = probe.Run();
    probe.PrintFrames();
    if (!ok) std::fprintf(stderr, "tarvolin-key-latency: the window left the wanted state\n");
    XCloseDisplay(d);
    return ok ? 0 : 3;
}
