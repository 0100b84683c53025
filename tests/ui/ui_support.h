// A Qt host for the window tests: message boxes are logged instead of shown, the end of the
// program is counted, and the high-score files go to a fresh temporary folder.
#pragma once

#include <string>

#include "testkit/logging_host.h"
#include "testkit/temp_folder.h"
#include "ui/qt_host.h"

namespace tarvolin::uitest {

struct LoggingQtHost : testing::HostLog {
    testing::TempFolder folder;
    ui::QtHost host{
        [this](const std::string& text, const std::string& title) { Show(text, title); },
        [this] { ++endCount; }};

    LoggingQtHost() { host.folder = folder.str(); }
};

} // namespace tarvolin::uitest
