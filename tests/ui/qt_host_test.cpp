// The desktop host's scores folder: beside the program, or for an installed copy the player's
// data folder, made when missing.
#include <QtTest>

#include <cstdlib>
#include <sys/stat.h>

#include "support/temp_folder.h"
#include "ui/qt_host.h"

using tarvolin::ScoresPlace;
using tarvolin::ui::QtHost;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
  public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (old_.empty())
            ::unsetenv(name_);
        else
            ::setenv(name_, old_.c_str(), 1);
    }

  private:
    const char* name_;
    std::string old_;
};

unsigned ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? st.st_mode & 07777u : 0u;
}

QtHost Silent() {
    return QtHost([](const std::string&, const std::string&) {}, [] {});
}

} // namespace

class QtHostTest : public QObject {
    Q_OBJECT

  private slots:
    void notInstalledKeepsTheProgramsFolder() {
        QtHost host = Silent();
        host.place = ScoresPlace::ProgramFolder;
        QCOMPARE(host.ScoresFolder(), QtHost::ProgramFolder());
    }

    void installedMakesTheDataFolderWithItsParents() {
        tarvolin::testing::TempFolder dir;
        const std::string data = dir.str() + "/new/data";
        EnvVar xdg("XDG_DATA_HOME", data);
        QtHost host = Silent();
        host.place = ScoresPlace::DataFolder;
        QCOMPARE(host.ScoresFolder(), data + "/tarvolin");
        QCOMPARE(ModeOf(data + "/tarvolin"), 0700u);
        QCOMPARE(ModeOf(dir.str() + "/new"), 0700u);
    }

    void installedWithoutXdgDataHomeUsesTheHomeFolder() {
        tarvolin::testing::TempFolder dir;
        EnvVar xdg("XDG_DATA_HOME", "");
        EnvVar home("HOME", dir.str());
        QtHost host = Silent();
        host.place = ScoresPlace::DataFolder;
        QCOMPARE(host.ScoresFolder(), dir.str() + "/.local/share/tarvolin");
        QCOMPARE(ModeOf(dir.str() + "/.local/share/tarvolin"), 0700u);
    }
};

QTEST_APPLESS_MAIN(QtHostTest)
#include "qt_host_test.moc"
