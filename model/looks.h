// The game's fixed looks beside its pictures: the labels of the main window with their places,
// colours and type, the faces the lettering is set in, and the colours of the walls, the one part
// of the playfield drawn without a picture. Plain data in the model's own units (twips), colours
// as 0xRRGGBB, so that every front end draws from the same table: the window (ui/labels.h) turns
// it into Qt's colours and fonts, the page gets it as JSON (web/page_frame.h).
#pragma once

#include <array>
#include <cstdint>

#include "model/texts.h"

namespace tarvolin {

// The labels of the main window, in drawing order.
enum class LabelId { BallsLeft, ScoreTitle, Score, LevelTitle, Level, Continue, Paused };

struct LabelLook {
    LabelId id;
    const char* name;                // the label's name in the page's frames
    double left, top, width, height; // twips
    std::uint32_t color;             // 0xRRGGBB
    double points;                   // at 96 dots per inch: a point is 4/3 of a pixel
    bool bold;
    bool centred;
    const char* fixedText; // null: the caption comes from the model
};

inline constexpr std::array<LabelLook, 7> kLabels = {{
    {LabelId::BallsLeft, "ballsLeft", 135, 8850, 1575, 375, 0x00FF00, 14.25, false, false,
     kBallsLeftLabel},
    {LabelId::ScoreTitle, "scoreTitle", 5820, 8730, 1545, 495, 0xFF0000, 20.25, true, false,
     kScoreLabel},
    {LabelId::Score, "score", 7170, 8745, 1080, 495, 0xE0E0E0, 20.25, true, false, nullptr},
    {LabelId::LevelTitle, "levelTitle", 9360, 8730, 1395, 495, 0xFF0000, 20.25, true, false,
     kLevelLabel},
    {LabelId::Level, "level", 10560, 8745, 540, 495, 0xE0E0E0, 20.25, true, false, nullptr},
    {LabelId::Continue, "continue", 270, 3810, 10620, 3975, 0xFF0000, 69.75, false, true, nullptr},
    {LabelId::Paused, "paused", 270, 4350, 10620, 2655, 0xFF0000, 99.75, false, true, nullptr},
}};

// The game's handwritten face where installed, a free look-alike otherwise, then a plain sans.
inline constexpr std::array<const char*, 5> kGameFaces = {"Comic Sans MS", "Comic Neue", "Arial",
                                                          "Liberation Sans", "DejaVu Sans"};
// The buttons' faces.
inline constexpr std::array<const char*, 3> kButtonFaces = {"Arial", "Liberation Sans",
                                                            "DejaVu Sans"};

// The walls, drawn as plain rectangles: the left, right and top ones red, the bottom one grey.
inline constexpr std::uint32_t kWallRed = 0xC00000;
inline constexpr std::uint32_t kWallGrey = 0xE0E0E0;

} // namespace tarvolin
