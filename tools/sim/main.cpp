// tarvolin-sim: the headless scenario runner. It creates the main window's model as a window
// creation would, runs the window's Load handler, then runs commands from standard input, one a
// line, and writes what the game shows to standard output.
//
//   tarvolin-sim [--dir FOLDER]
//
// FOLDER is the program folder of the high-score files (default: the folder of this program).
#include <iostream>

#include "flow/handlers.h"
#include "scores/folder.h"
#include "script/script.h"
#include "script/text.h"

namespace {

using namespace tarvolin;

class PrintingHost : public Host {
  public:
    explicit PrintingHost(std::string folder) : folder_(std::move(folder)) {}

    // A box is closed at once, as if OK were pressed; the handler goes on.
    void ShowMessage(const std::string& text, const std::string& title) override {
        std::cout << "box " << script::JsonString(title) << ' ' << script::JsonString(text) << '\n'
                  << std::flush;
    }
    void EndProgram() override { std::cout << "end\n" << std::flush; }
    std::string Environment(const std::string& name) override { return EnvironmentValue(name); }
    std::string ScoresFolder() override { return folder_; }

  private:
    std::string folder_;
};

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) {
            folder = argv[++i];
        } else {
            std::cerr << "usage: tarvolin-sim [--dir FOLDER]\n";
            return 2;
        }
    }
    if (folder.empty()) folder = ProgramFolder();
    // A trailing separator would double the one before the file names.
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    PrintingHost host(folder);
    Game game(host);
    Form_Load(game);
    if (game.Ended) return 0;
    script::Script runner(game, std::cout);
    return runner.Run(std::cin, std::cerr);
}
