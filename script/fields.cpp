/*
 * Builds one table of the model's named values, once and on first use: each entry pairs a getter
 * that formats its value with a setter that parses text into it. Every public function here reads
 * that table. A name is found through a hash index into the vector, while the vector's own order
 * fixes the order of Dump, FieldNames and FieldValues. Element names written with an index are
 * kept apart, so that an unknown name can be told from an index out of range.
 */
#include "script/fields.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "flow/menu.h"
#include "model/numeric.h"
#include "script/text.h"

namespace tarvolin::script {

namespace {

// One named value of the model: how it prints and how `set` parses it.
struct NamedValue {
    std::string name;
    std::function<std::string(const Model&)> get;
    // Returns false for a malformed value.
    std::function<bool(Model&, std::string_view)> set;
};

std::string FlagText(bool b) {
    return b ? "true" : "false";
}

// Picture::None, and any value not listed, gives an empty string, which the Picture setter never
// matches.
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
class NamedValueTable {
  public:
    // The order of the Add calls is the order of dump, of FieldNames and of FieldValues, so a new
    // entry goes where it should be listed.
    NamedValueTable() {
        AddInt("BallDX", &Model::BallDX);
        AddInt("BallDY", &Model::BallDY);
        AddInt("StepCount", &Model::StepCount);
        AddFlag("StepToggle", [](auto& m) { return &m.StepToggle; });
        AddFlag("GameRunning", [](auto& m) { return &m.GameRunning; });
        AddInt("Score", &Model::Score);
        AddInt("Level", &Model::Level);
        AddInt("LowestSpeed", &Model::LowestSpeed);
        AddInt("KeyHeld", &Model::KeyHeld);
        AddInt("PaddleHits", &Model::PaddleHits);
        AddFlag("ShiftDone", [](auto& m) { return &m.ShiftDone; });
        AddFlag("PaddleShrunk", [](auto& m) { return &m.PaddleShrunk; });
        AddFlag("BouncedThisStep", [](auto& m) { return &m.BouncedThisStep; });
        AddFlag("BallBoosted", [](auto& m) { return &m.BallBoosted; });
        AddInt("PaddleSpeed", &Model::PaddleSpeed);
        AddInt("BallIndex", &Model::BallIndex);
        AddFlag("ScoresChanged", [](auto& m) { return &m.ScoresChanged; });
        AddText("PlayerName", [](auto& m) { return &m.PlayerName; });
        // Slots run from 1 to kSlots, so "HighScores(0)" is not a name; since "HighScores" is an
        // indexed element, UnknownName reports it as an index out of range.
        for (int k = 1; k <= kSlots; ++k) {
            Add(
                "HighScores(" + std::to_string(k) + ")",
                [k](const Model& m) { return std::to_string(m.HighScores[k]); },
                [k](Model& m, std::string_view v) { return ParseInt(v, m.HighScores[k]); });
        }
        for (int k = 1; k <= kSlots; ++k) {
            AddText("HighScoreNames(" + std::to_string(k) + ")",
                    [k](auto& m) { return &m.HighScoreNames[k]; });
        }

        AddSprite("imgPaddle", [](auto& m) { return &m.imgPaddle; });
        // Each sprite gives five names (Left, Top, Width, Height, Visible), so the eight balls add
        // forty entries.
        for (int i = 0; i < 8; ++i) {
            AddSprite("imgBall(" + std::to_string(i) + ")", [i](auto& m) { return &m.imgBall[i]; });
        }
        // Rows are numbered 1 to 6 and bricks from 0; the element name carries the row, so
        // "Image3(0).Left" makes "Image3" an indexed element.
        for (int row = 1; row <= 6; ++row) {
            for (int i = 0; i < kBricksPerRow; ++i) {
                AddSprite("Image" + std::to_string(row) + "(" + std::to_string(i) + ")",
                          [row, i](auto& m) { return &m.Brick(row, i); });
            }
        }
        AddSprite("lftWall", [](auto& m) { return &m.lftWall; });
        AddSprite("rhtWall", [](auto& m) { return &m.rhtWall; });
        AddSprite("topWall", [](auto& m) { return &m.topWall; });
        AddSprite("botWall", [](auto& m) { return &m.botWall; });

        AddFlag("lblContinue.Visible", [](auto& m) { return &m.lblContinue.Visible; });
        AddFlag("lblPaused.Visible", [](auto& m) { return &m.lblPaused.Visible; });
        AddText("lblScore.Caption", [](auto& m) { return &m.lblScore.Caption; });
        AddText("lblLevel.Caption", [](auto& m) { return &m.lblLevel.Caption; });
        AddFlag("mnuEnd.Enabled", [](auto& m) { return &m.mnuEnd.Enabled; });
        AddFlag("mnuPause.Enabled", [](auto& m) { return &m.mnuPause.Enabled; });
        // The check marks that can change: Pause and the speed items.
        for (const MenuCommand& cmd : kMenuCommands) {
            if (!cmd.checkable) continue;
            auto item = cmd.item;
            AddFlag(std::string(cmd.name) + ".Checked",
                    [item](auto& m) { return &(m.*item).Checked; });
        }
        Add(
            "Picture", [](const Model& m) { return JsonString(PictureName(m.WindowPicture)); },
            [](Model& m, std::string_view v) {
                std::string s;
                if (!ParseText(v, s)) return false;
                for (Picture p : {Picture::imgBack1, Picture::imgBack2, Picture::imgBack3}) {
                    // The comma expression assigns the picture and then yields true for the
                    // setter.
                    if (s == PictureName(p)) return m.WindowPicture = p, true;
                }
                return false;
            });
        Add(
            "MousePointer",
            [](const Model& m) {
                // Every pointer other than hidden prints as "arrow".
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

    // A null result means the name is not in the table; the lookup builds a std::string because
    // the index is keyed by std::string.
    const NamedValue* Find(std::string_view name) const {
        auto it = index_.find(std::string(name));
        return it == index_.end() ? nullptr : &fields_[it->second];
    }
    const std::vector<NamedValue>& All() const { return fields_; }
    // True for an element the table knows by index, such as "imgBall" of "imgBall(0).Left".
    bool Indexed(std::string_view element) const {
        return indexed_.count(std::string(element)) != 0;
    }

  private:
    std::vector<NamedValue> fields_;
    std::unordered_map<std::string, std::size_t> index_;
    std::unordered_set<std::string> indexed_;

    void Add(std::string name, std::function<std::string(const Model&)> get,
             std::function<bool(Model&, std::string_view)> set) {
        // The part before the first '(' is the element: "imgBall(3).Left" records "imgBall", and
        // "HighScoreNames(2)" records "HighScoreNames".
        if (const std::size_t open = name.find('('); open != std::string::npos)
            indexed_.insert(name.substr(0, open));
        // The index is taken before push_back, so it is the position the new entry gets. A name
        // added twice keeps both entries in `fields_`, but Find reaches only the later one.
        index_[name] = fields_.size();
        fields_.push_back({std::move(name), std::move(get), std::move(set)});
    }
    template <typename Int>
    void AddInt(std::string name, Int Model::*member) {
        Add(
            std::move(name), [member](const Model& m) { return std::to_string(m.*member); },
            [member](Model& m, std::string_view v) { return ParseInt(v, m.*member); });
    }
    // A flag, a text or a sprite is reached through `at`, which gives where it lives in a model:
    // written once as a generic lambda ([](auto& m) { return &m.X; }), it gives a pointer to
    // const for a const model, which the getter reads, and a plain one for `set` to write through.
    template <typename At>
    void AddFlag(std::string name, At at) {
        Add(
            std::move(name), [at](const Model& m) { return FlagText(*at(m)); },
            [at](Model& m, std::string_view v) { return ParseFlag(v, *at(m)); });
    }
    template <typename At>
    void AddText(std::string name, At at) {
        Add(
            std::move(name), [at](const Model& m) { return JsonString(*at(m)); },
            [at](Model& m, std::string_view v) { return ParseText(v, *at(m)); });
    }
    template <typename At>
    void AddSprite(const std::string& name, At at) {
        // Each edge is a float member of Sprite; getter and setter both reach the sprite through
        // `at`, then the member.
        for (const auto& [suffix, edge] : {std::pair{".Left", &Sprite::Left},
                                           {".Top", &Sprite::Top},
                                           {".Width", &Sprite::Width},
                                           {".Height", &Sprite::Height}}) {
            float Sprite::*member = edge; // a plain variable, so the lambdas may capture it
            Add(
                name + suffix, [at, member](const Model& m) { return FormatReal(at(m)->*member); },
                [at, member](Model& m, std::string_view v) {
                    return ParseReal(v, at(m)->*member);
                });
        }
        // Visible composes `at` with the flag's address, so AddFlag's const and non-const paths
        // still apply.
        AddFlag(name + ".Visible", [at](auto& m) { return &at(m)->Visible; });
    }
};

// The table is a function-local static, built on the first call and only read afterwards.
const NamedValueTable& Fields() {
    static const NamedValueTable table;
    return table;
}

} // namespace

std::string UnknownName(std::string_view name) {
    // Name the fault precisely: an element the runner knows, but at an index it does not have.
    std::size_t open = name.find('(');
    // With "imgBall(9)", "imgBall" is indexed, so the message names the index. With "imgBal(0)",
    // or a name without '(' such as "Scor", it is an unknown name.
    if (open != std::string_view::npos && Fields().Indexed(name.substr(0, open)))
        return "index out of range in " + Quoted(name);
    return "unknown name " + Quoted(name);
}

SetResult SetField(Model& m, std::string_view name, std::string_view value) {
    const NamedValue* f = Fields().Find(name);
    if (!f) return SetResult::UnknownName;
    // An unknown name is told apart from a value its setter refused, so the caller can word each
    // error differently.
    return f->set(m, value) ? SetResult::Done : SetResult::Malformed;
}

std::optional<std::string> PrintField(const Model& m, std::string_view name) {
    const NamedValue* f = Fields().Find(name);
    if (!f) return std::nullopt;
    // The printed name is the table's own, which equals the asked name because Find matches
    // exactly.
    return f->name + "=" + f->get(m);
}

std::string Dump(const Model& m) {
    std::string r = "{";
    for (const NamedValue& f : Fields().All()) {
        // `r` starts as "{", so a comma goes before every entry but the first.
        if (r.size() > 1) r += ',';
        r += JsonString(f.name);
        r += ':';
        // Getters already produce JSON tokens (numbers, true or false, quoted text), so their
        // values go in as they are.
        r += f.get(m);
    }
    return r + "}";
}

const std::vector<std::string>& FieldNames() {
    // The names are copied once; index i here pairs with index i of FieldValues.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const NamedValue& f : Fields().All()) all.push_back(f.name);
        return all;
    }();
    return names;
}

std::vector<std::string> FieldValues(const Model& m) {
    std::vector<std::string> values;
    // Reserving for every entry means the loop below never reallocates.
    values.reserve(Fields().All().size());
    for (const NamedValue& f : Fields().All()) values.push_back(f.get(m));
    return values;
}

} // namespace tarvolin::script
