// tarvolin-sim: the headless scenario runner. It creates the main window's model as a window
// creation would, runs the window's Load handler, then runs commands from standard input, one a
// line, and writes what the game shows to standard output.
//
//   tarvolin-sim [--dir FOLDER]
//
// FOLDER is the program folder of the high-score files (default: the folder of this program).
// Exit status: 0 when the script ran to its end; 2 for a command line or a script line that
// cannot be run; 1 when the run failed (its input unreadable, its output unwritable, no memory)
// or a recording it replayed departed from what the recording holds.
// Every status but 0 comes with one line on standard error.
#include <iostream>
#include <new>
#include <system_error>

#include "flow/handlers.h"
#include "scores/folder.h"
#include "script/fd_streams.h"
#include "script/script.h"
#include "script/text.h"

namespace {

using namespace tarvolin;

class PrintingHost : public Host {
  public:
    PrintingHost(std::string folder, std::ostream& out) : folder_(std::move(folder)), out_(out) {}

    // A box is closed at once, as if OK were pressed; the handler goes on.
    void ShowMessage(const std::string& text, const std::string& title) override {
        out_ << "box " << script::JsonString(title) << ' ' << script::JsonString(text) << '\n'
             << std::flush;
    }
    void EndProgram() override { out_ << "end\n" << std::flush; }
    std::string Environment(const std::string& name) override { return EnvironmentValue(name); }
    std::string ScoresFolder() override { return folder_; }

  private:
    std::string folder_;
    std::ostream& out_;
};

int Usage() {
    std::cerr << "usage: tarvolin-sim [--dir FOLDER]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) {
            folder = argv[++i];
            // An empty name is a mistake (an unset variable), not a wish for the default.
            if (folder.empty()) {
                std::cerr << "tarvolin-sim: --dir needs a folder name\n";
                return 2;
            }
        } else {
            return Usage();
        }
    }
    // Checked before any file is opened: a score file would be given the closed stream's number,
    // and the script read from it or the output written into it.
    for (const auto& [fd, name] : {std::pair{0, "input"}, std::pair{1, "output"}}) {
        if (!script::IsOpen(fd)) {
            std::cerr << "tarvolin-sim: standard " << name << " is closed\n";
            return 1;
        }
    }
    if (folder.empty()) folder = ProgramFolder();
    // A trailing separator would double the one before the file names.
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    script::FdInput input(0, "standard input");
    script::FdOutput output(1, "standard output");
    std::istream in(&input);
    std::ostream out(&output);
    out.exceptions(std::ios::badbit); // a failed write throws, with its reason

    PrintingHost host(folder, out);
    Game game(host);
    try {
        Form_Load(game);
        if (!game.Ended) return script::Script(game, out).Run(in, std::cerr);
        out.flush();
        return 0;
    } catch (const std::system_error& e) {
        std::cerr << "tarvolin-sim: " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "tarvolin-sim: out of memory\n";
    }
    return 1;
}
