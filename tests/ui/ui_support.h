// A Qt host for the window tests: message boxes are recorded instead of shown, the end of the
// program is counted, and the high-score files go to a fresh temporary folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "ui/qt_host.h"

namespace tarvolin::uitest {

struct Box {
    std::string text, title;
};

struct RecordingQtHost {
    std::vector<Box> boxes;
    int ends = 0;
    // Runs while a box is "open", before it is recorded as closed.
    std::function<void(const Box&)> whileOpen;
    testing::TempFolder folder;
    ui::QtHost host{[this](const std::string& text, const std::string& title) {
                        boxes.push_back({text, title});
                        if (whileOpen) whileOpen(boxes.back());
                    },
                    [this] { ++ends; }};

    RecordingQtHost() { host.folder = folder.str(); }
};

} // namespace tarvolin::uitest
