// A host for tests: records every message box and the end of the program, serves a fixed
// environment and program folder.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/game.h"
#include "support/temp_folder.h"

namespace tarvolin::testing {

struct Box {
    std::string text, title;
    bool operator==(const Box&) const = default;
    friend void PrintTo(const Box& b, std::ostream* os) { *os << b.title << ": " << b.text; }
};

class RecordingHost : public Host {
  public:
    std::vector<Box> boxes;
    int endCount = 0;
    std::map<std::string, std::string> env;
    std::string folder = "/nonexistent-tarvolin-test-folder";

    void ShowMessage(const std::string& text, const std::string& title) override {
        boxes.push_back({text, title});
    }
    void EndProgram() override { ++endCount; }
    std::string Environment(const std::string& name) override {
        auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    }
    std::string ScoresFolder() override { return folder; }
};

// A game as the window creates it, with its own recording host.
struct TestGame {
    RecordingHost host;
    Game g{host};
};

// A game whose high-score folder is a fresh temporary folder.
struct InFolder : TestGame {
    TempFolder dir;
    InFolder() { host.folder = dir.str(); }
};

} // namespace tarvolin::testing
