// The windows' lettering as Qt draws it: the game's fonts and its texts as Qt shows them (the texts
// themselves are in model/texts.h; the labels' places, colours and type, the faces and the walls'
// colours in model/looks.h).
#pragma once

#include <array>
#include <string>

#include <QColor>
#include <QFont>
#include <QString>

#include "model/looks.h"
#include "model/model.h"
#include "model/texts.h"

namespace tarvolin::ui {

// The game's faces (model/looks.h). Sizes are in points at 96 dots per inch, so a window of fixed
// pixels keeps its layout on any screen.
QFont GameFont(double points, bool bold);
// The buttons' faces.
QFont ButtonFont(double points, bool bold);

// A text of the game as Qt shows it: the game ends its lines with a carriage return and a line
// feed, Qt with a line feed alone.
QString ShownText(const std::string& text);

// The labels' places, colours and type, the faces and the walls' colours are model/looks.h's.
using ::tarvolin::kLabels;
using ::tarvolin::LabelId;
using ::tarvolin::LabelLook;

// A colour of model/looks.h as Qt paints it.
inline QColor LookColor(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// The label of the model behind a look; null for the fixed titles, which are always shown.
const Label* ModelLabel(const Model& m, LabelId id);

} // namespace tarvolin::ui
