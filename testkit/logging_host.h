// A host for tests: logs every message box and the end of the program, serves a fixed
// environment and program folder. The window tests log through the same HostLog.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/game.h"
#include "testkit/temp_folder.h"

namespace tarvolin::testing {

struct Box {
    std::string text, title;
    bool operator==(const Box&) const = default;
    friend void PrintTo(const Box& b, std::ostream* os) { *os << b.title << ": " << b.text; }
};

// What a host was asked to do: the message boxes it showed, in order, and how often it ended the
// program.
struct HostLog {
    std::vector<Box> boxes;
    int endCount = 0;
    // Runs while a box is "open", before it counts as closed.
    std::function<void(const Box&)> whileOpen;

    void Show(const std::string& text, const std::string& title) {
        boxes.push_back({text, title});
        if (whileOpen) whileOpen(boxes.back());
    }
};

class LoggingHost : public Host, public HostLog {
  public:
    std::map<std::string, std::string> env;
    std::string folder = "/nonexistent-tarvolin-test-folder";

    void ShowMessage(const std::string& text, const std::string& title) override {
        Show(text, title);
    }
    void EndProgram() override { ++endCount; }
    std::string Environment(const std::string& name) override {
        auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    }
    std::string ScoresFolder() override { return folder; }
};

// A game as the window creates it, with its own logging host.
struct TestGame {
    LoggingHost host;
    Game g{host};
};

// A game whose high-score folder is a fresh temporary folder.
struct InFolder : TestGame {
    TempFolder dir;
    InFolder() { host.folder = dir.str(); }
};

} // namespace tarvolin::testing
