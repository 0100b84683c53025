/*
 * Builds what the page's script reads after each event. FrameWatch::Take packs every sprite of the
 * model into a fixed float array in drawing order and rebuilds the status JSON. It raises the
 * frame number only when either differs from the copies kept by the last call, and Sprites() and
 * Status() hand out those kept copies. PageTables writes the menus, commands, titles and looks as
 * one JSON text from the static tables alone.
 */
#include "web/page_frame.h"

#include "flow/menu.h"
#include "model/looks.h"
#include "model/texts.h"
#include "script/text.h"

namespace tarvolin::web {

namespace {

std::string Quoted(std::string_view s) {
    return script::JsonString(s);
}

std::string LabelJson(const Label& label) {
    return std::string("{\"visible\":") + (label.Visible ? "true" : "false") +
           ",\"caption\":" + Quoted(label.Caption) + "}";
}

// The items array holds one [enabled, checked] pair per command in kMenuCommands order, so the
// script can match them by place, as tv_click does.
std::string StatusOf(const Model& m) {
    std::string s = "{\"picture\":" + std::to_string(static_cast<int>(m.WindowPicture));
    s += ",\"pointerHidden\":";
    s += m.WindowPointer == MousePointer::hidden ? "true" : "false";
    s += ",\"continue\":" + LabelJson(m.lblContinue) + ",\"paused\":" + LabelJson(m.lblPaused) +
         ",\"score\":" + LabelJson(m.lblScore) + ",\"level\":" + LabelJson(m.lblLevel);
    s += ",\"items\":[";
    for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
        // Each command's item is a pointer to a MenuItem member of Model, so m.* reads that
        // command's state in this very model.
        const MenuItem& item = m.*kMenuCommands[i].item;
        s += i ? "," : "";
        s += std::string("[") + (item.Enabled ? "true" : "false") + "," +
             (item.Checked ? "true" : "false") + "]";
    }
    return s + "]}";
}

// The labels, the faces and the walls' colours of model/looks.h, as the page draws them.
std::string LooksJson() {
    std::string s = "{\"labels\":[";
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const LabelLook& look = kLabels[i];
        s += (i ? "," : "") + std::string("{\"left\":") + std::to_string(look.left) +
             ",\"top\":" + std::to_string(look.top) + ",\"width\":" + std::to_string(look.width) +
             ",\"height\":" + std::to_string(look.height) +
             ",\"color\":" + std::to_string(look.color) +
             ",\"points\":" + std::to_string(look.points) +
             ",\"bold\":" + (look.bold ? "true" : "false") +
             ",\"centred\":" + (look.centred ? "true" : "false");
        // A fixed title brings its text; a label of the model names it in the frame's status.
        s += look.fixedText ? ",\"text\":" + Quoted(look.fixedText)
                            : ",\"model\":" + Quoted(look.name);
        s += "}";
    }
    s += "],\"faces\":[";
    for (std::size_t i = 0; i < kGameFaces.size(); ++i) s += (i ? "," : "") + Quoted(kGameFaces[i]);
    return s + "],\"wallRed\":" + std::to_string(kWallRed) +
           ",\"wallGrey\":" + std::to_string(kWallGrey) + "}";
}

} // namespace

int FrameWatch::Take(const Model& m) {
    // Built afresh on every call and compared whole with the kept copy, so a sprite moved, shown
    // or hidden by any amount gives a new number.
    std::array<float, kSprites * kSpriteNumbers> now;
    std::size_t i = 0;
    auto put = [&](int kind, const Sprite& s) {
        now[i++] = static_cast<float>(kind);
        now[i++] = s.Visible ? 1.0f : 0.0f;
        now[i++] = s.Left;
        now[i++] = s.Top;
        now[i++] = s.Width;
        now[i++] = s.Height;
    };
    // Each brick's kind carries its row, so a brick of row 3 is written as 13.
    ForEachBrick(m, [&](int row, int, const Sprite& brick) { put(kBrick + row, brick); });
    put(kWall, m.lftWall);
    put(kWall, m.rhtWall);
    put(kWall, m.topWall);
    put(kBottomWall, m.botWall);
    for (const Sprite& ball : m.imgBall) put(kBall, ball);
    put(kPaddle, m.imgPaddle);
    std::string status = StatusOf(m);
    // The status counts too: a score label changing from 10 to 20 with no sprite moved still makes
    // a new frame.
    if (now != sprites_ || status != status_) {
        sprites_ = now;
        status_ = std::move(status);
        // The first call always counts as a change, because status_ starts empty and StatusOf
        // never returns an empty text, so the first number handed out is 1.
        ++number_;
    }
    return number_;
}

std::string PageTables() {
    std::string s = "{\"menus\":[";
    for (std::size_t i = 0; i < kMenus.size(); ++i) {
        const Menu& menu = kMenus[i];
        s += (i ? "," : "") + std::string("{\"name\":") + Quoted(menu.name) +
             ",\"caption\":" + Quoted(menu.caption) + ",\"parent\":" + Quoted(menu.parent) + "}";
    }
    s += "],\"commands\":[";
    for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
        const MenuCommand& c = kMenuCommands[i];
        s += (i ? "," : "") + std::string("{\"name\":") + Quoted(c.name) +
             ",\"caption\":" + Quoted(c.caption) + ",\"shortcut\":" + Quoted(c.shortcut) +
             ",\"menu\":" + Quoted(c.menu) + ",\"separatorBefore\":" + Quoted(c.separatorBefore) +
             ",\"checkable\":" + (c.checkable ? "true" : "false") + "}";
    }
    s += "],\"texts\":{";
    const std::pair<const char*, const char*> texts[] = {
        {"mainTitle", kMainWindowTitle}, {"introTitle", kIntroWindowTitle},
        {"rulesTitle", kRulesTitle},     {"rulesText", kRulesText},
        {"introByline", kIntroByline},   {"introEditedBy", kIntroEditedBy},
        {"replayTitle", kReplayTitle},
    };
    // Written as one JSON object keyed by the first text of each pair.
    for (std::size_t i = 0; i < std::size(texts); ++i)
        s += (i ? "," : "") + Quoted(texts[i].first) + ":" + Quoted(texts[i].second);
    return s + "},\"looks\":" + LooksJson() + "}";
}

} // namespace tarvolin::web
