// The game's command line: --help and --version answer and end the program; anything else it
// does not know is an error. Qt's own options (-platform, -style, ...) pass through to Qt.
#pragma once

#include <string>

#include <QStringList>

class QCommandLineParser;

namespace tarvolin::ui {

struct CommandLine {
    bool run = true;    // false: print what is below and end with `status`
    int status = 0;     // 0, or 2 for a command line the game does not understand
    std::string out;    // for standard output (the help, the version)
    std::string err;    // for standard error (what was wrong)
    std::string record; // --record FILE: the file to record the game into; empty for none
    std::string replay; // --replay FILE: the recording to watch; empty for none
};

// Adds Qt's own options (-platform, -style, ...) to a parser, hidden from its help, so that a
// program that refuses the options it does not know lets them pass: QApplication takes them when
// it is created. The parser then reads every option as Qt does, a word after one dash or two.
void AddQtOptions(QCommandLineParser& parser);

// Reads the arguments, the program's name first. Needs no application object, so it can run
// before the program connects to the display.
CommandLine ReadCommandLine(const QStringList& arguments);

} // namespace tarvolin::ui
