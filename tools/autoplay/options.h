// tarvolin-autoplay's command line (the options are told in main.cpp). Whatever it does not know
// is refused, so a mistyped option never leaves a run measuring something else than was asked.
#pragma once

#include <string>

#include <QStringList>

namespace tarvolin::autoplay {

inline constexpr const char* kUsage =
    "usage: tarvolin-autoplay [--level N] [--seconds S] [--report S] [--dir FOLDER] "
    "[--log FILE] [--record FILE]";

struct Options {
    int level = 1;
    double seconds = 0;       // 0: until the window is closed
    double report = 0;        // 0: no reports
    std::string folder = "."; // of the high-score files
    std::string logPath, recordPath;
    bool help = false; // --help: the usage line, and nothing run
    std::string error; // why the command line is refused; empty when it can be run
};

// Reads the arguments, the program's name first. Qt's own options (-platform offscreen, ...)
// pass; QApplication takes them. Needs no application object.
Options ReadOptions(const QStringList& arguments);

} // namespace tarvolin::autoplay
