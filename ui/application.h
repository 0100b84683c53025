// The application object, made the way the game needs it. Without a display (none named, or
// one that cannot be reached) Qt gives up as it starts and ends the program with a core dump,
// after several lines about its plugins; the player gets one line saying no display could be
// opened instead, and the program ends with status 1.
#pragma once

#include <memory>

#include <QApplication>

namespace tarvolin::ui {

// Makes the application from the program's arguments; Qt takes its own options out of them.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);

} // namespace tarvolin::ui
