/*
 * Builds the game's and the buttons' fonts from their face lists, turns the game's texts into Qt
 * strings, and finds the model label behind a label look.
 */
#include "ui/labels.h"

#include <cmath>

#include <QStringList>

namespace tarvolin::ui {

namespace {
// The faces keep their order, so Qt uses the first one that is installed.
template <std::size_t N>
QStringList Families(const std::array<const char*, N>& faces) {
    QStringList families;
    for (const char* face : faces) families << QString::fromLatin1(face);
    return families;
}

QFont Font(const QStringList& families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    // 96 dots per inch: a point is 4/3 of a pixel.
    font.setPixelSize(static_cast<int>(std::lround(points * 4.0 / 3.0)));
    font.setBold(bold);
    return font;
}
} // namespace

QFont GameFont(double points, bool bold) {
    return Font(Families(kGameFaces), points, bold);
}

QFont ButtonFont(double points, bool bold) {
    return Font(Families(kButtonFaces), points, bold);
}

QString ShownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // Only carriage return plus line feed pairs change; a lone carriage return stays.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

const Label* ModelLabel(const Model& m, LabelId id) {
    switch (id) {
    case LabelId::Score: return &m.lblScore;
    case LabelId::Level: return &m.lblLevel;
    case LabelId::Continue: return &m.lblContinue;
    case LabelId::Paused: return &m.lblPaused;
    // Every other id, the fixed titles included, gets null.
    default: return nullptr;
    }
}

} // namespace tarvolin::ui
