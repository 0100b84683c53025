#include "ui/application.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <unistd.h>

namespace tarvolin::ui {

namespace {

// What is written to standard error while the application is made is held back: passed on once
// it has been made, and dropped when no display could be opened, for the one line that says so.
// The display's own libraries write there directly...
class HeldOutput {
  public:
    HeldOutput() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (file_) saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0) ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~HeldOutput() { Release(false); }
    // Standard error as it was, and with pass, what was held back written to it.
    void Release(bool pass) {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buffer[4096];
            for (std::size_t n; pass && (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
                std::fwrite(buffer, 1, n, stderr);
            std::fflush(stderr);
        }
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }

  private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};
HeldOutput* heldOutput = nullptr;

// ... and Qt's messages are held as messages, so that Qt's handler sees them only once standard
// error is the player's again (it asks whether that is a terminal).
struct HeldMessage {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};
std::vector<HeldMessage> held;
std::string program = "tarvolin";

std::string Variable(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? std::string(name) + " not set"
                           : std::string(name) + "=" + value.toStdString();
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt gives up only when it cannot open the display its platform needs.
    if (type == QtFatalMsg) {
        if (heldOutput) heldOutput->Release(false);
        std::fprintf(stderr, "%s: no display could be opened (%s, %s)\n", program.c_str(),
                     Variable("DISPLAY").c_str(), Variable("WAYLAND_DISPLAY").c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, context.category, context.file, context.function, context.line, text});
}

} // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
    if (argc > 0) program = std::filesystem::path(argv[0]).filename().string();

    HeldOutput output;
    heldOutput = &output;
    const QtMessageHandler previous = qInstallMessageHandler(Hold);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldOutput = nullptr;
    output.Release(true);
    for (const HeldMessage& m : std::exchange(held, {})) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    return app;
}

} // namespace tarvolin::ui
