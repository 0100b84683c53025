#include "ui/qt_host.h"

#include <QApplication>

#include "build_config.h"
#include "scores/folder.h"
#include "ui/fresh_keys.h"
#include "ui/message_box.h"

namespace tarvolin::ui {

namespace {
// A copy run from a folder of its own keeps the scores beside the program, so the score files
// kept there go on working; an installed copy cannot write its program's folder and keeps them
// in the player's data folder (scores/folder.h).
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

void QtHost::QuitApplication() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
}

} // namespace tarvolin::ui
