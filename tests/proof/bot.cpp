#include "proof/bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "model/stages.h"
#include "model/texts.h"
#include "proof/invariants.h"
#include "testkit/logging_host.h"
#include "testkit/pilot.h"

namespace tarvolin::proof {

namespace {

// Strike ratios the bot aims with, in the paddle's half widths (a strike at r leaves r x 45
// degrees from the vertical). A narrow paddle leaves few reachable places inside that; with fewer
// than three the bot aims nearer the ends, which its exact prediction allows.
constexpr double kMaxAim = 0.8;
constexpr double kWideAim = 0.95;
constexpr int kCandidates = 10; // paddle places tried for one return
constexpr float kNearTie = 240; // twips of distance to a brick that count as equally close
constexpr int kDryReturns = 2;  // returns without a hit before chance picks among safe ones
constexpr int kDesperate = 8;   // ... and before a hit counts for more than a safe return
// A paddle whose reachable places all lie at one strike ratio (narrow, and fast, so its grid is
// coarse) can return the ball the same way for ever. After this many dry returns the bot lets
// the ball go and serves the next one from elsewhere.
constexpr int kGiveUp = 40;
constexpr int kFlightLimit = 20'000; // steps a prediction follows the ball
constexpr int kPromptPatience = 600; // ticks spent lining up a serve before pressing Space

// One running step of the ball's flight on a copy of the model, by the game's own stages: the
// paddle plays no part until the ball comes down to it. Returns false once no brick is left.
bool FlightStep(Model& sim) {
    ++sim.StepCount;
    MoveBricks(sim);
    MoveBall(sim);
    CheckBrickHits(sim);
    return AnyBrickVisible(sim);
}

// The ball has come down past the paddle's top edge: the step in which the paddle can strike.
bool AtPaddle(const Model& sim) {
    return sim.BallDY > 0 && sim.Ball(sim.BallIndex).Bottom() > sim.imgPaddle.Top;
}

// The distance from the ball to the nearest visible brick, along the axis on which they stand
// furthest apart (0 when they touch).
float Gap(const Model& m) {
    const Sprite& ball = m.Ball(m.BallIndex);
    float best = 1e9f;
    ForEachBrick(m, [&](int, int, const Sprite& b) {
        if (!b.Visible) return;
        const float dx = std::max({0.0f, b.Left - ball.Right(), ball.Left - b.Right()});
        const float dy = std::max({0.0f, b.Top - ball.Bottom(), ball.Top - b.Bottom()});
        best = std::min(best, std::max(dx, dy));
    });
    return best;
}

// Where the falling ball meets the paddle's line: the model in that step just before the paddle
// bounce, and how many steps away it is. Nothing when the level ends first or the ball does not
// come down within the limit.
struct Landing {
    int steps = 0;
    Model state;
};

std::optional<Landing> PredictLanding(const Model& m) {
    Landing l{0, m};
    for (l.steps = 1; l.steps <= kFlightLimit; ++l.steps) {
        if (!FlightStep(l.state)) return std::nullopt;
        if (AtPaddle(l.state)) return l;
    }
    return std::nullopt;
}

// What a strike with the paddle at a given place leads to, up to the ball's next return.
struct Outcome {
    bool struck = false; // the paddle meets the ball there
    bool scores = false; // a brick is hit, or the level cleared, before the ball comes back
    bool clears = false;
    float nearest = 1e9f; // how close the ball came to a brick while it had hit none
    int backIn = 0;       // steps until the ball is back at the paddle's line
    float backCentre = 0; // the ball's centre then
    float backWidth = 0;  // the paddle's width then
};

Outcome Evaluate(const Landing& landing, float paddleLeft) {
    Outcome o;
    Model sim = landing.state;
    sim.imgPaddle.Left = paddleLeft;
    const std::int32_t hits = sim.PaddleHits;
    BouncePaddle(sim);
    if (sim.PaddleHits == hits) return o;
    o.struck = true;
    const std::int16_t score = sim.Score;
    for (int n = 1; n <= kFlightLimit; ++n) {
        if (!FlightStep(sim)) {
            o.scores = o.clears = true;
            return o;
        }
        if (sim.Score != score) o.scores = true;
        if (!o.scores) o.nearest = std::min(o.nearest, Gap(sim));
        if (AtPaddle(sim)) {
            o.backIn = n;
            o.backCentre = pilot::Middle(sim.Ball(sim.BallIndex));
            o.backWidth = sim.imgPaddle.Width;
            return o;
        }
    }
    return o;
}

} // namespace

class Player::Bot {
  public:
    Bot(const Game& g, std::uint32_t seed, KeyEvent send)
        : g_(g), send_(std::move(send)), rng_(seed) {}

    void Decide() {
        if (g_.lblContinue.Visible) {
            AtPrompt();
            return;
        }
        if (servePressed_) { // the serve has happened; Space is let go below
            servePressed_ = false;
            promptTicks_ = 0;
            ++serves_;
        }
        if (!g_.GameRunning || g_.mnuPause.Checked) {
            SetKey(0);
            return;
        }
        if (!plan_ || !(plan_->key == Key()) || g_.StepCount >= plan_->landingStep) MakePlan();
        if (plan_->clears) {
            SetKey(0);
            return;
        }
        FollowPlan();
    }

  private:
    // What identifies one flight of the ball, from a strike (or a serve) to the next.
    struct FlightKey {
        std::int32_t paddleHits;
        std::int16_t ballIndex, level;
        long serve;
        bool operator==(const FlightKey&) const = default;
    };

    // A paddle place and how to get there: straight, or by a wall first. The paddle moves by
    // whole PaddleSpeed steps, so from where it stands it reaches only every other step's
    // place in whole two-step ticks; stopping flush at a wall puts it on a different grid.
    enum class Via { Direct, LeftWall, RightWall };
    struct Place {
        float left;
        Via via;
    };

    struct Plan {
        FlightKey key;
        std::int32_t landingStep = 0; // StepCount of the step that brings the ball to the paddle
        Place target{0, Via::Direct}; // where the paddle should stand by then
        bool wallReached = false;
        bool clears = false; // the level ends before the ball comes down: no catch
    };

    // The steps the paddle can move before the ball reaches it: `full` in the ticks that end
    // before the landing step (any whole ticks of them), and `last` in the landing tick up to
    // and including the landing step, whose paddle control runs before the ball stage.
    struct Moves {
        int full = 0, last = 0;
        bool odd = false; // a one-step tick among the full ones
        int firstTick = 0;
    };

    FlightKey Key() const { return {g_.PaddleHits, g_.BallIndex, g_.Level, serves_}; }
    int StepsThisTick() const { return g_.StepToggle ? 2 : 1; }
    float MinLeft() const { return g_.lftWall.Right(); }
    float MaxLeft() const { return g_.rhtWall.Left - g_.imgPaddle.Width; }

    // At the prompt the paddle goes to a place of the bot's choosing, then Space serves.
    void AtPrompt() {
        plan_.reset();
        if (servePressed_) { // Space is held; the next step serves
            SetKey(key::Space);
            return;
        }
        if (promptTicks_++ == 0) {
            std::uniform_real_distribution<float> where(MinLeft(), MaxLeft());
            serveTarget_ = std::round(where(rng_));
        }
        const float diff = serveTarget_ - g_.imgPaddle.Left;
        if (std::abs(diff) > StepsThisTick() * g_.PaddleSpeed / 2.0f &&
            promptTicks_ < kPromptPatience) {
            SetKey(diff < 0 ? key::Left : key::Right);
            return;
        }
        servePressed_ = true;
        SetKey(key::Space);
    }

    // Presses `want` (0: no key), letting go of the key held before, as a player's fingers do.
    void SetKey(std::int16_t want) {
        if (held_ != 0 && held_ != want) send_(held_, false);
        held_ = want;
        if (want != 0 && g_.KeyHeld != want) send_(want, true);
    }

    Moves MovesBefore(int landingSteps) const {
        Moves m;
        m.firstTick = StepsThisTick();
        int len = m.firstTick;
        for (; m.full + len < landingSteps; len = 2) {
            m.odd = m.odd || len == 1;
            m.full += len;
        }
        m.last = landingSteps - m.full;
        return m;
    }

    // Whether the paddle can move exactly k steps one way: whole ticks of the `full` steps, and
    // perhaps the landing tick's `last`.
    static bool CanMove(int k, int full, bool odd, int last) {
        auto fits = [&](int n) { return n >= 0 && n <= full && (odd || n % 2 == 0); };
        return fits(k) || fits(k - last);
    }

    std::vector<Place> Reachable(int landingSteps) const {
        const Moves m = MovesBefore(landingSteps);
        const float speed = g_.PaddleSpeed;
        std::vector<Place> places;
        auto from = [&](float start, Via via, int full, bool odd) {
            for (int k = 0; k <= full + m.last; ++k) {
                if (!CanMove(k, full, odd, m.last)) continue;
                places.push_back({std::max(MinLeft(), start - k * speed), via});
                places.push_back({std::min(MaxLeft(), start + k * speed), via});
            }
        };
        from(g_.imgPaddle.Left, Via::Direct, m.full, m.odd);
        // By a wall: whole ticks until the paddle stands flush against it, then the rest.
        for (Via via : {Via::LeftWall, Via::RightWall}) {
            const float distance = via == Via::LeftWall ? g_.imgPaddle.Left - MinLeft()
                                                        : MaxLeft() - g_.imgPaddle.Left;
            const int steps = static_cast<int>(std::ceil(distance / speed));
            int used = 0;
            for (int len = m.firstTick; used < steps; len = 2) used += len;
            if (steps == 0 || used > m.full) continue;
            from(via == Via::LeftWall ? MinLeft() : MaxLeft(), via, m.full - used, false);
        }
        // One entry a place, the direct way first.
        std::stable_sort(places.begin(), places.end(),
                         [](const Place& a, const Place& b) { return a.left < b.left; });
        places.erase(std::unique(places.begin(), places.end(),
                                 [](const Place& a, const Place& b) { return a.left == b.left; }),
                     places.end());
        return places;
    }

    // Steers towards the plan's place: to the wall first when the route says so, then whole
    // ticks while a whole tick's travel is still needed, leaving a single step for a landing
    // tick that offers one.
    void FollowPlan() {
        Plan& p = *plan_;
        if (p.target.via != Via::Direct && !p.wallReached) {
            const bool left = p.target.via == Via::LeftWall;
            p.wallReached = left ? g_.imgPaddle.Left <= MinLeft() : g_.imgPaddle.Left >= MaxLeft();
            if (!p.wallReached) {
                SetKey(left ? key::Left : key::Right);
                return;
            }
        }
        const Moves m = MovesBefore(p.landingStep - g_.StepCount);
        const float diff = p.target.left - g_.imgPaddle.Left, speed = g_.PaddleSpeed;
        const float need = std::abs(diff);
        const bool flush = p.target.left == MinLeft() || p.target.left == MaxLeft();
        bool hold;
        if (diff == 0) {
            hold = false;
        } else if (flush) {
            hold = true;
        } else if (m.full == 0) { // the landing tick
            hold = need > m.last * speed / 2;
        } else {
            const int len = m.firstTick;
            hold = need >= len * speed - 0.5f ||
                   (!(m.last == 1 && std::abs(need - speed) < 0.5f) && need > len * speed / 2);
        }
        SetKey(hold ? (diff < 0 ? key::Left : key::Right) : 0);
    }

    void MakePlan() {
        Plan p;
        p.key = Key();
        const std::optional<Landing> landing = PredictLanding(g_);
        if (!landing) { // the level ends before the ball comes down
            p.clears = true;
            p.landingStep = g_.StepCount + kFlightLimit;
            plan_ = p;
            return;
        }
        p.landingStep = g_.StepCount + landing->steps;

        const Model& at = landing->state;
        const float half = at.imgPaddle.Width / 2;
        const float centre = pilot::Middle(at.Ball(at.BallIndex));
        auto ratio = [&](const Place& place) { return (centre - (place.left + half)) / half; };

        const std::vector<Place> places = Reachable(landing->steps);
        std::vector<Place> aims;
        for (double limit : {kMaxAim, kWideAim}) {
            aims.clear();
            for (const Place& place : places) {
                if (std::abs(ratio(place)) <= limit) aims.push_back(place);
            }
            if (aims.size() >= 3) break;
        }
        if (aims.empty()) {
            // Out of reach for an aim: the place nearest the ball, in case its end catches it.
            p.target = *std::min_element(places.begin(), places.end(), [&](auto& a, auto& b) {
                return std::abs(ratio(a)) < std::abs(ratio(b));
            });
            plan_ = p;
            return;
        }

        // A spread of places across the aim, from a random start, so that returns vary.
        std::vector<Place> tried;
        const std::size_t count = std::min<std::size_t>(kCandidates, aims.size());
        const double stride = double(aims.size()) / count;
        const double start = std::uniform_real_distribution<double>(0, stride)(rng_);
        for (std::size_t i = 0; i < count; ++i) {
            tried.push_back(aims[std::min(aims.size() - 1, std::size_t(start + i * stride))]);
        }

        // Best is a return that hits a brick and comes back where the paddle can get to it;
        // among several, chance picks. Failing that, the one that passes closest to a brick, so
        // the ball works its way towards the last ones; but a close miss can repeat for ever,
        // so after a few dry returns chance picks among the catchable ones, and after many among
        // those that hit even if the paddle may not get to them in time.
        struct Candidate {
            Place place;
            bool scores, catchable;
            float nearest;
        };
        std::vector<Candidate> candidates;
        for (const Place& place : tried) {
            const Outcome o = Evaluate(*landing, place.left);
            if (!o.struck) continue;
            const float travel = g_.PaddleSpeed * std::max(0, o.backIn - 2);
            const float need =
                std::abs(o.backCentre - (place.left + o.backWidth / 2)) - o.backWidth / 2 * 0.6f;
            const bool catchable = o.clears || (o.backIn > 0 && need <= travel);
            candidates.push_back({place, o.scores, catchable, o.nearest});
        }
        auto pick = [&](auto&& keep) -> std::optional<Candidate> {
            std::vector<Candidate> kept;
            for (const Candidate& c : candidates) {
                if (keep(c)) kept.push_back(c);
            }
            if (kept.empty()) return std::nullopt;
            return kept[std::uniform_int_distribution<std::size_t>(0, kept.size() - 1)(rng_)];
        };
        std::optional<Candidate> chosen = pick([](auto& c) { return c.scores && c.catchable; });
        if (!chosen && dryReturns_ >= kGiveUp && g_.BallIndex > 0) {
            // Stand as far from the ball as the paddle can get.
            dryReturns_ = 0;
            p.target = *std::max_element(places.begin(), places.end(), [&](auto& a, auto& b) {
                return std::abs(ratio(a)) < std::abs(ratio(b));
            });
            plan_ = p;
            return;
        }
        if (!chosen && dryReturns_ >= kDesperate) chosen = pick([](auto& c) { return c.scores; });
        if (!chosen && dryReturns_ < kDryReturns) {
            float nearest = 1e9f;
            for (const Candidate& c : candidates) {
                if (c.catchable) nearest = std::min(nearest, c.nearest);
            }
            chosen = pick([&](auto& c) { return c.catchable && c.nearest <= nearest + kNearTie; });
        }
        if (!chosen) chosen = pick([](auto& c) { return c.catchable; });
        if (!chosen) chosen = pick([](auto&) { return true; });
        dryReturns_ = chosen && chosen->scores ? 0 : dryReturns_ + 1;
        p.target = chosen ? chosen->place : tried.front();
        plan_ = p;
    }

    const Game& g_;
    KeyEvent send_;
    std::mt19937 rng_;
    std::optional<Plan> plan_;
    std::int16_t held_ = 0;
    long serves_ = 0;
    int dryReturns_ = 0; // returns in a row aimed without a brick to hit
    bool servePressed_ = false;
    int promptTicks_ = 0;
    float serveTarget_ = 0;
};

Player::Player(const Game& g, std::uint32_t seed, KeyEvent send)
    : bot_(std::make_unique<Bot>(g, seed, std::move(send))) {}
Player::~Player() = default;

void Player::ChooseKeys() {
    bot_->Decide();
}

std::string BotResult::Line() const {
    std::ostringstream out;
    out << speed << ": "
        << (victoryBox ? "won all 45 levels" : "reached level " + std::to_string(level)) << ", "
        << levelsCleared << " levels cleared, score " << score << ", " << ballsLost
        << " balls lost, " << steps << " steps (" << ticks << " ticks), " << seconds << " s";
    if (!stop.empty()) out << "; " << stop;
    return out.str();
}

BotResult PlayGame(std::string_view ballSpeedItem, std::string_view paddleSpeedItem,
                   std::uint32_t seed, const BotLimits& limits) {
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    BotResult r;
    r.speed = std::string(ballSpeedItem) + " with " + std::string(paddleSpeedItem);

    testing::TestGame t;
    t.host.env["NWUSERNAME"] = "bot";
    Game& g = t.g;
    Form_Load(g);
    Invariants inv(g);
    for (std::string_view item : {ballSpeedItem, paddleSpeedItem, std::string_view("mnuNew")}) {
        const MenuCommand* cmd = FindMenuCommand(item);
        if (!cmd) {
            r.stop = "no menu item " + std::string(item);
            return r;
        }
        Choose(g, *cmd);
        inv.AfterEvent(item == "mnuNew");
    }

    Player player(g, seed, [&](std::int16_t code, bool down) {
        if (down) {
            Form_KeyDown(g, code, 0);
        } else {
            Form_KeyUp(g, code, 0);
        }
        inv.AfterEvent();
    });
    long long levelStart = 0;
    std::string caption = g.lblLevel.Caption;
    bool waitingAfterLoss = false;
    while (g.mnuEnd.Enabled) {
        if (inv.Steps() >= limits.maxSteps) {
            r.stop = "step limit reached";
            break;
        }
        if (inv.Steps() - levelStart >= limits.maxStepsPerLevel) {
            r.stop = "level " + std::to_string(g.Level) + " not cleared within " +
                     std::to_string(limits.maxStepsPerLevel) + " steps";
            break;
        }
        if (elapsed() > limits.maxSeconds) {
            r.stop = "time limit reached";
            break;
        }
        player.ChooseKeys();
        tmrAll_Timer(g);
        inv.AfterEvent();
        ++r.ticks;
        if (g.lblLevel.Caption != caption) {
            caption = g.lblLevel.Caption;
            ++r.levelsCleared;
            levelStart = inv.Steps();
        }
        const bool lost = g.lblContinue.Visible && g.GameRunning;
        if (lost && !waitingAfterLoss) ++r.ballsLost;
        waitingAfterLoss = lost;
    }

    for (const testing::Box& box : t.host.boxes) {
        if (box.title == kGameBoxTitle && box.text == kVictoryText) r.victoryBox = true;
        if (box.title == kGameBoxTitle && box.text == kGameOverText) r.gameOver = true;
    }
    if (r.victoryBox) ++r.levelsCleared; // the 45th leaves the displayed level as it is
    if (r.gameOver) ++r.ballsLost;       // the last ball ends the game without a prompt
    if (r.stop.empty() && r.gameOver) r.stop = "game over";
    r.level = g.Level;
    r.score = g.Score;
    r.steps = inv.Steps();
    r.failures = inv.Failures();
    r.seconds = elapsed();
    return r;
}

} // namespace tarvolin::proof
