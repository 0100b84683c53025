// The windows' lettering: the game's fonts, its texts as Qt shows them (the texts themselves are
// in model/texts.h), and the labels of the main window with their places, colours and type; beside
// them the colours of the walls, the one part of the playfield drawn without a picture.
#pragma once

#include <array>
#include <string>

#include <QColor>
#include <QFont>
#include <QString>

#include "model/model.h"
#include "model/texts.h"

namespace tarvolin::ui {

// The game's handwritten face where installed, a free look-alike otherwise, then a plain sans.
// Sizes are in points at 96 dots per inch, so a window of fixed pixels keeps its layout on any
// screen.
QFont GameFont(double points, bool bold);
// The buttons' face.
QFont ButtonFont(double points, bool bold);

// A text of the game as Qt shows it: the game ends its lines with a carriage return and a line
// feed, Qt with a line feed alone.
QString ShownText(const std::string& text);

// The labels of the main window, in drawing order.
enum class LabelId { BallsLeft, ScoreTitle, Score, LevelTitle, Level, Continue, Paused };

struct LabelLook {
    LabelId id;
    double left, top, width, height; // twips (ui/units.h turns them into pixels)
    QColor color;
    double points;
    bool bold;
    bool centred;
    const char* fixedText; // null: the caption comes from the model
};

inline const std::array<LabelLook, 7> kLabels = {{
    {LabelId::BallsLeft, 135, 8850, 1575, 375, QColor(0, 255, 0), 14.25, false, false,
     kBallsLeftLabel},
    {LabelId::ScoreTitle, 5820, 8730, 1545, 495, QColor(255, 0, 0), 20.25, true, false,
     kScoreLabel},
    {LabelId::Score, 7170, 8745, 1080, 495, QColor(224, 224, 224), 20.25, true, false, nullptr},
    {LabelId::LevelTitle, 9360, 8730, 1395, 495, QColor(255, 0, 0), 20.25, true, false,
     kLevelLabel},
    {LabelId::Level, 10560, 8745, 540, 495, QColor(224, 224, 224), 20.25, true, false, nullptr},
    {LabelId::Continue, 270, 3810, 10620, 3975, QColor(255, 0, 0), 69.75, false, true, nullptr},
    {LabelId::Paused, 270, 4350, 10620, 2655, QColor(255, 0, 0), 99.75, false, true, nullptr},
}};

// The label of the model behind a look; null for the fixed titles, which are always shown.
const Label* ModelLabel(const Model& m, LabelId id);

// The walls, drawn as plain rectangles: the left, right and top ones red, the bottom one grey.
inline const QColor kWallRed{192, 0, 0};
inline const QColor kWallGrey{224, 224, 224};

} // namespace tarvolin::ui
