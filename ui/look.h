// How the windows look: the twips-to-pixels scale, the fonts, and the labels of the main window
// with their places, colours and type.
#pragma once

#include <array>
#include <string>

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include "model/model.h"

class QWidget;

namespace tarvolin::ui {

// The model's unit: 15 twips make one pixel at 96 dots per inch.
inline constexpr double kTwipsPerPixel = 15.0;

// The main window's client area, the playfield with its status strip: 744 x 632 pixels.
inline constexpr QSize kClientSize{static_cast<int>(field::kClientWidth / kTwipsPerPixel),
                                   static_cast<int>(field::kClientHeight / kTwipsPerPixel)};

// The windows' captions, leading blank included.
inline constexpr const char* kMainWindowTitle = " TARVOLIN!!!";
inline constexpr const char* kIntroWindowTitle = " Welcome to TARVOLIN!!!";

// A rectangle in twips as a rectangle in (logical) pixels.
inline QRectF TwipsToPixels(double left, double top, double width, double height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}
inline QRectF TwipsToPixels(const Sprite& s) {
    return TwipsToPixels(s.Left, s.Top, s.Width, s.Height);
}

// The same rectangle with its edges on whole device pixels, so pictures stay sharp at any scale
// (dpr = device pixels per logical pixel).
QRectF SnapToDevice(const QRectF& r, qreal dpr);

// The game's handwritten face where installed, a free look-alike otherwise, then a plain sans.
// Sizes are in points at 96 dots per inch, so a window of fixed pixels keeps its layout on any
// screen.
QFont GameFont(double points, bool bold);
// The buttons' face.
QFont ButtonFont(double points, bool bold);

inline const QColor kWallRed{192, 0, 0};
inline const QColor kWallGrey{224, 224, 224};

// A text of the game as Qt shows it: the game ends its lines with a carriage return and a line
// feed, Qt with a line feed alone.
QString ShownText(const std::string& text);

// Moves a window with its frame to the middle of the primary screen, or for a window too large
// for the screen, to its top or left edge, never above or left of it. Called before the window
// is shown, it centres the window with the frame the last framed window got, and once the
// window manager has framed it, moves it once more if its frame turns out different.
void CentreOnScreen(QWidget& window);

// The frame a desktop puts around a window, at most, in logical pixels: a title bar and thin
// borders.
inline constexpr QMargins kLargestFrame{4, 40, 4, 4};
// The frame a window about to open will get: the one the last framed window got, or before any
// window was framed, the largest one a desktop commonly gives.
QMargins ExpectedFrame();

// The labels of the main window, in drawing order.
enum class LabelId { BallsLeft, ScoreTitle, Score, LevelTitle, Level, Continue, Paused };

struct LabelLook {
    LabelId id;
    double left, top, width, height; // twips
    QColor color;
    double points;
    bool bold;
    bool centred;
    const char* fixedText; // null: the caption comes from the model
};

inline const std::array<LabelLook, 7> kLabels = {{
    {LabelId::BallsLeft, 135, 8850, 1575, 375, QColor(0, 255, 0), 14.25, false, false,
     "Extra Balls:"},
    {LabelId::ScoreTitle, 5820, 8730, 1545, 495, QColor(255, 0, 0), 20.25, true, false, "Score:"},
    {LabelId::Score, 7170, 8745, 1080, 495, QColor(224, 224, 224), 20.25, true, false, nullptr},
    {LabelId::LevelTitle, 9360, 8730, 1395, 495, QColor(255, 0, 0), 20.25, true, false, "Level:"},
    {LabelId::Level, 10560, 8745, 540, 495, QColor(224, 224, 224), 20.25, true, false, nullptr},
    {LabelId::Continue, 270, 3810, 10620, 3975, QColor(255, 0, 0), 69.75, false, true, nullptr},
    {LabelId::Paused, 270, 4350, 10620, 2655, QColor(255, 0, 0), 99.75, false, true, nullptr},
}};

// The label of the model behind a look; null for the fixed titles, which are always shown.
const Label* ModelLabel(const Model& m, LabelId id);

} // namespace tarvolin::ui
