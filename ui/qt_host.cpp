#include "ui/qt_host.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "build_config.h"
#include "scores/folder.h"
#include "ui/fresh_keys.h"
#include "ui/look.h"

namespace tarvolin::ui {

namespace {
// An installed copy cannot write its program's folder; a copy run from its own folder keeps the
// scores there, as the game always has.
constexpr ScoresPlace kBuildScoresPlace =
    kInstalledBuild ? ScoresPlace::DataFolder : ScoresPlace::ProgramFolder;

std::string FolderAt(ScoresPlace place) {
    return ScoresFolderFor(place, ProgramFolder(), EnvironmentValue("XDG_DATA_HOME"),
                           EnvironmentValue("HOME"));
}
} // namespace

// The keyboard is watched from the start, so that a box can tell the repeats of a key held since
// before it opened from a fresh press.
QtHost::QtHost()
    : place(kBuildScoresPlace), box_([this](const std::string& text, const std::string& title) {
          ModalBox(parent_, text, title);
      }),
      end_(QuitApplication) {
    FreshKeys::Watch();
}

QtHost::QtHost(BoxFn box, EndFn end)
    : place(kBuildScoresPlace), box_(std::move(box)), end_(std::move(end)) {
    FreshKeys::Watch();
}

void QtHost::ShowMessage(const std::string& text, const std::string& title) {
    if (onBox) onBox(true);
    box_(text, title);
    if (onBox) onBox(false);
}

void QtHost::EndProgram() {
    end_();
}

std::string QtHost::Environment(const std::string& name) {
    return EnvironmentValue(name);
}

std::string QtHost::ScoresFolder() {
    if (!folder.empty()) return folder;
    const std::string chosen = FolderAt(place);
    // The data folder is made when it is missing, every time: a player who removed it between
    // two games still gets the scores saved. Where it cannot be made, the save says so.
    std::error_code error;
    if (place == ScoresPlace::DataFolder) MakeFolders(chosen, error);
    return chosen;
}

std::string QtHost::BuildScoresFolder() {
    return FolderAt(kBuildScoresPlace);
}

int QtHost::TitleBarWidth(const QString& title) {
    // Window managers draw titles in bold, mostly in the desktop's title font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The buttons of a title bar are about as wide as the bar is high, a little more than a line
    // of its text. The window's icon and up to three buttons (minimise, maximise, close) share
    // the bar with the title; a title that does not fit between them is cut short.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * button;
}

void QtHost::ModalBox(QWidget* parent, const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), ShownText(text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // A short text such as "Game Over!" makes a box too narrow for its title, which the window
    // manager then cuts down to "...". The box sizes itself from its layout and ignores a
    // minimum width, so a spacer of no height in a row of its own below the button holds the
    // layout open. (It is added last: changing the box's icon or texts would build a new layout
    // without it.)
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // A key held since before the box opened does not act in it.
    const FreshKeys::Gate freshKeys(box);
    box.exec();
}

void QtHost::QuitApplication() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
}

} // namespace tarvolin::ui
