/*
 * Drives a simulation model from a line-based text script. RunLine splits each line into a command
 * and words, then sends it either to the flow handlers (tick, keydown/keyup, click, unload) or to
 * a table of named fields (set, print, dump). Fields() builds that FieldTable once, on first use.
 * Each entry pairs a getter, which renders the value as text (bare numbers, true/false, or a JSON
 * string), with a setter that parses text back into the model. Run feeds lines in order and stops
 * at the first error, returning 2. It also stops once the model's Ended flag is set.
 */
#include "tools/script.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "core/numeric.h"
#include "flow/handlers.h"

namespace tarvolin::sim {

namespace {

// One named value of the model: how it prints and how `set` parses it.
struct Field {
    std::string name;
    // The text is already a JSON value, so Dump can paste it in unchanged: strings arrive quoted,
    // while numbers and flags arrive bare.
    std::function<std::string(const Model&)> get;
    // Returns false for a malformed value.
    std::function<bool(Model&, std::string_view)> set;
};

// A trailing carriage return is dropped too, so lines from CRLF files parse the same; only a
// leading one would survive.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

template <typename Int>
bool ParseInt(std::string_view s, Int& out) {
    long long v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(v);
    return true;
}

bool ParseFlag(std::string_view s, bool& out) {
    // "-1" also reads as true, but the getter always prints true or false.
    if (s == "true" || s == "-1" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

bool ParseReal(std::string_view s, float& out) {
    // std::from_chars refuses a leading '+', so one is stripped here; "++1" still fails.
    // Infinities and NaN are refused below.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Picks the byte count from the code point's range. For example, 0xE9 becomes 0xC3 0xA9:
// 0xC0|(0xE9>>6) gives 0xC3, and 0x80|(0xE9&0x3F) gives 0xA9.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool ParseHex4(std::string_view s, std::size_t at, unsigned& cp) {
    // Requires exactly four hex digits starting at `at`; fewer remaining characters, or any
    // non-hex digit among them, fail.
    if (at + 4 > s.size()) return false;
    auto res = std::from_chars(s.data() + at, s.data() + at + 4, cp, 16);
    return res.ec == std::errc() && res.ptr == s.data() + at + 4;
}

// A JSON string literal, or, for convenience, bare text taken as it stands.
bool ParseText(std::string_view s, std::string& out) {
    // Bare text is kept verbatim, inner spaces included, because `set` passes the whole rest of
    // the line.
    if (s.empty() || s.front() != '"') {
        out = std::string(s);
        return true;
    }
    std::string r;
    std::size_t i = 1;
    // Stops at the first unescaped quote; an escaped quote is consumed by the switch and does not
    // end the loop.
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            r += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
        case '"': r += '"'; break;
        case '\\': r += '\\'; break;
        case '/': r += '/'; break;
        case 'b': r += '\b'; break;
        case 'f': r += '\f'; break;
        case 'n': r += '\n'; break;
        case 'r': r += '\r'; break;
        case 't': r += '\t'; break;
        case 'u': {
            unsigned cp = 0;
            if (!ParseHex4(s, i + 1, cp)) return false;
            // Leaves i on the last hex digit, so the loop's ++i moves past the escape.
            i += 4;
            if (cp >= 0xD800 && cp < 0xDC00 && i + 6 < s.size() + 0 && s[i + 1] == '\\' &&
                s[i + 2] == 'u') {
                unsigned lo = 0;
                if (ParseHex4(s, i + 3, lo) && lo >= 0xDC00 && lo < 0xE000) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    i += 6;
                }
            }
            AppendUtf8(r, cp);
            break;
        }
        default: return false;
        }
    }
    // i must sit on the closing quote, and that quote must be the last character. If the loop ran
    // off the end, i equals s.size() and fails this test.
    if (i != s.size() - 1) return false; // closing quote missing, or text after it
    out = std::move(r);
    return true;
}

std::string FlagText(bool b) {
    return b ? "true" : "false";
}

// Picture::None yields an empty name. The Picture setter never matches it, so None can be printed
// but not set.
const char* PictureName(Picture p) {
    switch (p) {
    case Picture::imgBack1: return "imgBack1";
    case Picture::imgBack2: return "imgBack2";
    case Picture::imgBack3: return "imgBack3";
    case Picture::None: break;
    }
    return "";
}

// Builds the table of every name the runner knows, in the order `dump` lists them.
class FieldTable {
  public:
    // The order of these calls is the order dump lists the names in.
    FieldTable() {
        AddInt("BallDX", &Model::BallDX);
        AddInt("BallDY", &Model::BallDY);
        AddInt("StepCount", &Model::StepCount);
        AddFlag("StepToggle", [](Model& m) -> bool& { return m.StepToggle; });
        AddFlag("GameRunning", [](Model& m) -> bool& { return m.GameRunning; });
        AddInt("Score", &Model::Score);
        AddInt("Level", &Model::Level);
        AddInt("LowestSpeed", &Model::LowestSpeed);
        AddInt("KeyHeld", &Model::KeyHeld);
        AddInt("PaddleHits", &Model::PaddleHits);
        AddFlag("ShiftDone", [](Model& m) -> bool& { return m.ShiftDone; });
        AddFlag("PaddleShrunk", [](Model& m) -> bool& { return m.PaddleShrunk; });
        AddFlag("BouncedThisStep", [](Model& m) -> bool& { return m.BouncedThisStep; });
        AddFlag("BallBoosted", [](Model& m) -> bool& { return m.BallBoosted; });
        AddInt("PaddleSpeed", &Model::PaddleSpeed);
        AddInt("BallIndex", &Model::BallIndex);
        AddFlag("ScoresChanged", [](Model& m) -> bool& { return m.ScoresChanged; });
        AddText("PlayerName", [](Model& m) -> std::string& { return m.PlayerName; });
        // High-score names use indices 1 to 20; UnknownName reports any other index of these
        // arrays as out of range.
        for (int k = 1; k <= 20; ++k) {
            Add(
                "HighScores(" + std::to_string(k) + ")",
                [k](const Model& m) { return std::to_string(m.HighScores[k]); },
                [k](Model& m, std::string_view v) { return ParseInt(v, m.HighScores[k]); });
        }
        for (int k = 1; k <= 20; ++k) {
            AddText("HighScoreNames(" + std::to_string(k) + ")",
                    [k](Model& m) -> std::string& { return m.HighScoreNames[k]; });
        }

        AddSprite("imgPaddle", [](Model& m) -> Sprite& { return m.imgPaddle; });
        for (int i = 0; i < 8; ++i) {
            AddSprite("imgBall(" + std::to_string(i) + ")",
                      [i](Model& m) -> Sprite& { return m.imgBall[i]; });
        }
        // Six rows of 15 bricks each. AddSprite expands every brick into five names, such as
        // "Image3(7).Left".
        const std::pair<const char*, BrickRow Model::*> rows[] = {
            {"Image1", &Model::Image1}, {"Image2", &Model::Image2}, {"Image3", &Model::Image3},
            {"Image4", &Model::Image4}, {"Image5", &Model::Image5}, {"Image6", &Model::Image6}};
        for (const auto& [rowName, rowMember] : rows) {
            // A structured binding cannot be captured by a lambda before C++20, so the member
            // pointer is copied into a plain variable first.
            BrickRow Model::*row = rowMember; // a plain variable, so the lambda may capture it
            for (int i = 0; i < 15; ++i) {
                AddSprite(std::string(rowName) + "(" + std::to_string(i) + ")",
                          [row, i](Model& m) -> Sprite& { return (m.*row)[i]; });
            }
        }
        AddSprite("lftWall", [](Model& m) -> Sprite& { return m.lftWall; });
        AddSprite("rhtWall", [](Model& m) -> Sprite& { return m.rhtWall; });
        AddSprite("topWall", [](Model& m) -> Sprite& { return m.topWall; });
        AddSprite("botWall", [](Model& m) -> Sprite& { return m.botWall; });

        AddFlag("lblContinue.Visible", [](Model& m) -> bool& { return m.lblContinue.Visible; });
        AddFlag("lblPaused.Visible", [](Model& m) -> bool& { return m.lblPaused.Visible; });
        AddText("lblScore.Caption", [](Model& m) -> std::string& { return m.lblScore.Caption; });
        AddText("lblLevel.Caption", [](Model& m) -> std::string& { return m.lblLevel.Caption; });
        AddFlag("mnuEnd.Enabled", [](Model& m) -> bool& { return m.mnuEnd.Enabled; });
        AddFlag("mnuPause.Enabled", [](Model& m) -> bool& { return m.mnuPause.Enabled; });
        AddFlag("mnuPause.Checked", [](Model& m) -> bool& { return m.mnuPause.Checked; });
        // Only menu commands whose name appears in kSpeedItems get a ".Checked" flag. A speed name
        // that no entry of kMenuCommands carries gets no field.
        for (const MenuCommand& cmd : kMenuCommands) {
            static constexpr std::string_view kSpeedItems[] = {
                "mnuSlow",       "mnuMedium",    "mnuFast",      "mnuVfast",
                "mnuSlowPaddle", "mnuMedPaddle", "mnuFastPaddle"};
            for (std::string_view speed : kSpeedItems) {
                if (cmd.name != speed) continue;
                auto item = cmd.item;
                AddFlag(std::string(speed) + ".Checked",
                        [item](Model& m) -> bool& { return (m.*item).Checked; });
            }
        }
        Add(
            "Picture", [](const Model& m) { return JsonString(PictureName(m.WindowPicture)); },
            [](Model& m, std::string_view v) {
                std::string s;
                if (!ParseText(v, s)) return false;
                for (Picture p : {Picture::imgBack1, Picture::imgBack2, Picture::imgBack3}) {
                    if (s == PictureName(p)) return m.WindowPicture = p, true;
                }
                return false;
            });
        Add(
            "MousePointer",
            [](const Model& m) {
                return JsonString(m.WindowPointer == MousePointer::hidden ? "hidden" : "arrow");
            },
            [](Model& m, std::string_view v) {
                std::string s;
                if (!ParseText(v, s)) return false;
                if (s == "arrow") return m.WindowPointer = MousePointer::arrow, true;
                if (s == "hidden") return m.WindowPointer = MousePointer::hidden, true;
                return false;
            });
    }

    const Field* Find(std::string_view name) const {
        // The map is keyed by std::string, so the view is copied to build the lookup key.
        auto it = index_.find(std::string(name));
        // The pointer stays valid because the table never changes after construction.
        return it == index_.end() ? nullptr : &fields_[it->second];
    }
    const std::vector<Field>& All() const { return fields_; }

  private:
    std::vector<Field> fields_;
    std::unordered_map<std::string, std::size_t> index_;

    void Add(std::string name, std::function<std::string(const Model&)> get,
             std::function<bool(Model&, std::string_view)> set) {
        // If a name were added twice, lookup would find the later entry while dump listed both.
        index_[name] = fields_.size();
        fields_.push_back({std::move(name), std::move(get), std::move(set)});
    }
    template <typename Int>
    void AddInt(std::string name, Int Model::*member) {
        Add(
            std::move(name), [member](const Model& m) { return std::to_string(m.*member); },
            [member](Model& m, std::string_view v) { return ParseInt(v, m.*member); });
    }
    // The accessor takes Model&, so the getter const_casts; it only reads through that reference.
    void AddFlag(std::string name, std::function<bool&(Model&)> ref) {
        Add(
            std::move(name), [ref](const Model& m) { return FlagText(ref(const_cast<Model&>(m))); },
            [ref](Model& m, std::string_view v) { return ParseFlag(v, ref(m)); });
    }
    void AddText(std::string name, std::function<std::string&(Model&)> ref) {
        Add(
            std::move(name),
            [ref](const Model& m) { return JsonString(ref(const_cast<Model&>(m))); },
            [ref](Model& m, std::string_view v) { return ParseText(v, ref(m)); });
    }
    // Each sprite yields five fields: Left, Top, Width and Height as reals through
    // FormatReal/ParseReal, then a Visible flag.
    void AddSprite(const std::string& name, std::function<Sprite&(Model&)> ref) {
        for (const auto& [suffix, edge] : {std::pair{".Left", &Sprite::Left},
                                           {".Top", &Sprite::Top},
                                           {".Width", &Sprite::Width},
                                           {".Height", &Sprite::Height}}) {
            float Sprite::*member = edge; // a plain variable, so the lambdas may capture it
            Add(
                name + suffix,
                [ref, member](const Model& m) {
                    return FormatReal(ref(const_cast<Model&>(m)).*member);
                },
                [ref, member](Model& m, std::string_view v) {
                    return ParseReal(v, ref(m).*member);
                });
        }
        AddFlag(name + ".Visible", [ref](Model& m) -> bool& { return ref(m).Visible; });
    }
};

const FieldTable& Fields() {
    // A function-local static is initialised once, on the first call, and C++11 makes that
    // initialisation thread-safe.
    static const FieldTable table;
    return table;
}

// Splits on runs of spaces and tabs. A quoted value containing spaces is split as well, which is
// why `set` re-reads its value from the raw rest of the line.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    while (true) {
        s = Trim(s);
        if (s.empty()) return words;
        std::size_t end = s.find_first_of(" \t");
        words.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return words;
        s.remove_prefix(end);
    }
}

// Only the part before '(' is checked. For example, "Image2(15)" reports an index out of range,
// while "Image9(0)" is an unknown name.
std::string UnknownName(std::string_view name) {
    // Name the fault precisely: an element the runner knows, but at an index it does not have.
    std::size_t open = name.find('(');
    if (open != std::string_view::npos) {
        std::string_view base = name.substr(0, open);
        for (std::string_view known : {"imgBall", "Image1", "Image2", "Image3", "Image4", "Image5",
                                       "Image6", "HighScores", "HighScoreNames"}) {
            if (base == known) return "index out of range in '" + std::string(name) + "'";
        }
    }
    return "unknown name '" + std::string(name) + "'";
}

} // namespace

std::string JsonString(std::string_view s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': r += "\\\""; break;
        case '\\': r += "\\\\"; break;
        case '\r': r += "\\r"; break;
        case '\n': r += "\\n"; break;
        case '\t': r += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                r += "\\u00";
                r += hex[c >> 4];
                r += hex[c & 15];
            } else {
                r += char(c);
            }
        }
    }
    return r + "\"";
}

std::optional<std::string> PrintField(const Model& m, std::string_view name) {
    const Field* f = Fields().Find(name);
    if (!f) return std::nullopt;
    // Produces "name=value", for example Score=120 or PlayerName="Ann".
    return f->name + "=" + f->get(m);
}

std::string Dump(const Model& m) {
    std::string r = "{";
    for (const Field& f : Fields().All()) {
        // Adds a comma before every entry but the first; a size above one means something already
        // follows the '{'.
        if (r.size() > 1) r += ',';
        r += JsonString(f.name);
        r += ':';
        r += f.get(m);
    }
    return r + "}";
}

// Returns an error message, or nullopt on success; blank lines and '#' comment lines also count as
// success.
std::optional<std::string> Script::RunLine(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return std::nullopt;
    std::size_t end = line.find_first_of(" \t");
    std::string_view command = line.substr(0, end);
    // rest keeps the inner spacing of the line, which `set` relies on.
    std::string_view rest = end == std::string_view::npos ? "" : Trim(line.substr(end));
    std::vector<std::string_view> args = Words(rest);

    if (command == "tick") {
        long long n = 1;
        // With no argument, one tick runs. A negative count, a malformed count or extra words are
        // refused. Ticking stops early once the model reports Ended.
        if (args.size() > 1 || (args.size() == 1 && (!ParseInt(args[0], n) || n < 0))) {
            return "malformed tick count";
        }
        for (long long i = 0; i < n && !g_.Ended; ++i) tmrAll_Timer(g_);
    } else if (command == "keydown" || command == "keyup") {
        std::int16_t code = 0, shift = 0;
        // Both the key code and the shift value must fit in int16_t; shift defaults to 0 when
        // omitted.
        if (args.empty() || args.size() > 2 || !ParseInt(args[0], code) ||
            (args.size() == 2 && !ParseInt(args[1], shift))) {
            return "malformed key code or modifiers";
        }
        if (command == "keydown") {
            Form_KeyDown(g_, code, shift);
        } else {
            Form_KeyUp(g_, code, shift);
        }
    } else if (command == "click") {
        if (args.size() != 1) return "click takes one menu item";
        const MenuCommand* found = nullptr;
        for (const MenuCommand& cmd : kMenuCommands) {
            // There is no break, so if two entries shared a name, the last one would be chosen.
            if (cmd.name == args[0]) found = &cmd;
        }
        if (!found) return "unknown menu item '" + std::string(args[0]) + "'";
        Choose(g_, *found);
    } else if (command == "unload") {
        if (!args.empty()) return "unload takes no arguments";
        Form_Unload(g_);
    } else if (command == "set") {
        if (args.size() < 2) return "set takes a name and a value";
        std::string_view name = args[0];
        const Field* f = Fields().Find(name);
        if (!f) return UnknownName(name);
        // The value is everything after the name, so "set PlayerName Ann Lee" stores "Ann Lee" and
        // a quoted string keeps its spaces. The name is rest's first word, so find locates it at
        // position 0.
        std::string_view value = Trim(rest.substr(rest.find(name) + name.size()));
        if (!f->set(g_, value)) return "malformed value for " + std::string(name);
    } else if (command == "print") {
        if (args.empty()) return "print takes at least one name";
        // Every name is resolved before anything is written, so one unknown name means nothing is
        // printed.
        std::string lines;
        for (std::string_view name : args) {
            auto text = PrintField(g_, name);
            if (!text) return UnknownName(name);
            lines += *text + '\n';
        }
        out_ << lines;
    } else if (command == "dump") {
        if (!args.empty()) return "dump takes no arguments";
        out_ << Dump(g_) << '\n';
    } else {
        return "unknown command '" + std::string(command) + "'";
    }
    out_.flush();
    return std::nullopt;
}

int Script::Run(std::istream& in, std::ostream& err) {
    std::string line;
    // number counts every line, blank and comment lines included, so errors cite the line of the
    // input. Once a command ends the model, the remaining lines go unread and Run returns 0.
    for (long long number = 1; !g_.Ended && std::getline(in, line); ++number) {
        if (auto error = RunLine(line)) {
            // Output from earlier lines is flushed before the error is reported, so the two
            // streams stay in order.
            out_.flush();
            err << "tarvolin-sim: line " << number << ": " << *error << '\n';
            return 2;
        }
    }
    return 0;
}

} // namespace tarvolin::sim
