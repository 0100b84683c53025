// The game's host on the desktop: modal message boxes (ui/message_box.h), ending the program, the
// environment and the folder of the high-score files. The box and the end of the program are
// functions, so tests can put a recorder in their place and nothing ever blocks.
#pragma once

#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "model/host.h"
#include "scores/folder.h"

namespace tarvolin::ui {

class QtHost : public Host {
  public:
    using BoxFn = std::function<void(const std::string& text, const std::string& title)>;
    using EndFn = std::function<void()>;

    // Without arguments: real modal boxes, and the end of the program ends the application.
    QtHost();
    QtHost(BoxFn box, EndFn end);

    void ShowMessage(const std::string& text, const std::string& title) override;
    void EndProgram() override;
    std::string Environment(const std::string& name) override;
    std::string ScoresFolder() override;
    // The folder this build keeps the high-score files in, found as ScoresFolder() finds it when
    // nothing has changed its place, but not made: the command line checks a recording's file
    // against it before the application starts.
    static std::string BuildScoresFolder();

    // The window the boxes belong to (and are centred over).
    void SetBoxParent(QWidget* parent) { parent_ = parent; }
    QWidget* BoxParent() const { return parent_; }
    // Told just before a box opens (true) and after it has closed (false): the main window
    // stops its game clock meanwhile and shows the model as it stands before the box opens.
    std::function<void(bool open)> onBox;
    // Where the high-score files live: beside the program, or (the installed build's choice) in
    // the player's data folder.
    ScoresPlace place;
    // A folder for the high-score files that overrides the place (tests); empty for none.
    std::string folder;

    // Hides every window and leaves the application's event loops.
    static void QuitApplication();

  private:
    BoxFn box_;
    EndFn end_;
    QPointer<QWidget> parent_;
};

} // namespace tarvolin::ui
