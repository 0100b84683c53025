// A Qt host for the window tests: message boxes are recorded instead of shown, the end of the
// program is counted, and the high-score files go to a fresh temporary folder.
#pragma once

#include <string>

#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "ui/qt_host.h"

namespace tarvolin::uitest {

struct RecordingQtHost : testing::Recording {
    testing::TempFolder folder;
    ui::QtHost host{
        [this](const std::string& text, const std::string& title) { Show(text, title); },
        [this] { ++endCount; }};

    RecordingQtHost() { host.folder = folder.str(); }
};

} // namespace tarvolin::uitest
