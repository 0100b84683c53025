// The game's message boxes on the desktop: modal, with the text, an OK button only and no icon,
// kept within the screen whatever the text holds, and at least as wide as their title bar needs.
#pragma once

#include <chrono>
#include <string>

#include <QString>
#include <QWidget>

namespace tarvolin::ui {

// A modal box with the text, an OK button only, no icon and the title; at least as wide as a
// title bar needs to show the whole title. With closeAfter, the box closes by itself after that
// time, or at any key pressed while it is open (a replay's boxes).
void ModalBox(QWidget* parent, const std::string& text, const std::string& title,
              std::chrono::milliseconds closeAfter = {});
// The width of a window whose title bar shows the whole title next to the frame's buttons.
int TitleBarWidth(const QString& title);

} // namespace tarvolin::ui
