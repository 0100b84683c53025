// The command line: help and version answer without a window, Qt's own options pass, anything
// else is refused with status 2.
#include <QtTest>

#include "build_config.h"
#include "flow/menu.h"
#include "ui/command_line.h"

using tarvolin::ui::ReadCommandLine;

// The runner calls each private slot in turn; a slot ending in _data fills a table whose rows are
// fed one at a time to the slot of the same name without the suffix, through QFETCH.
class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the arguments after the program name, whether the window should open, the
    // exit status, and the expected start of standard output and standard error.
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("run");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The version answer is one line, the name and kVersion, ended by a newline; it is
        // compared whole.
        const QString version = QStringLiteral("Tarvolin %1\n").arg(tarvolin::ui::kVersion);
        QTest::newRow("no arguments") << QStringList{} << true << 0 << ""
                                      << "";
        QTest::newRow("--version") << QStringList{"--version"} << false << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << false << 0 << version << "";
        // Only the first line of the help is given: answers() treats an expected output that
        // starts with "Usage" as a prefix and lets the rest of the help follow.
        QTest::newRow("--help") << QStringList{"--help"} << false << 0
                                << "Usage: tarvolin [options]"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << false << 0 << "Usage: tarvolin [options]"
                            << "";
        // Qt's options pass with their values given either way, separate ("-platform offscreen")
        // or joined ("-style=fusion"); run stays true and nothing is written.
        QTest::newRow("Qt's own options")
            << QStringList{"-platform", "offscreen", "-style=fusion", "--reverse"} << true << 0
            << ""
            << "";
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << false << 2 << ""
            << "tarvolin: Unknown option 'bogus'.\nTry 'tarvolin --help' for more information.\n";
        QTest::newRow("stray argument")
            << QStringList{"level9"} << false << 2 << ""
            << "tarvolin: unexpected argument 'level9'\nTry 'tarvolin --help' for more "
               "information.\n";
        // Only the start of the message is expected here; whatever the parser writes after
        // "Missing value after" is not compared.
        QTest::newRow("a Qt option without its value")
            << QStringList{"-platform"} << false << 2 << ""
            << "tarvolin: Missing value after";
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, run);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The path stands where argv[0] would, so the parser must skip the first element whatever
        // folders it holds; every row's arguments follow it.
        arguments.prepend(QStringLiteral("/usr/games/tarvolin"));
        const tarvolin::ui::CommandLine got = ReadCommandLine(arguments);
        QCOMPARE(got.run, run);
        QCOMPARE(got.status, status);
        // The help goes on after its first line; the rest is compared whole.
        QVERIFY2(QString::fromStdString(got.out).startsWith(out), got.out.c_str());
        // Any output but the help must match exactly, so in the "no arguments" row an empty
        // expectation means nothing at all was printed.
        QVERIFY2(out.startsWith(QStringLiteral("Usage")) || got.out == out.toStdString(),
                 got.out.c_str());
        QVERIFY2(QString::fromStdString(got.err).startsWith(err), got.err.c_str());
        // A reading that succeeds writes no error text; a refused one is checked only by the
        // prefix on the line above.
        QVERIFY2(status != 0 || got.err.empty(), got.err.c_str());
    }

    void helpNamesTheOptions() {
        // The brace list stands for the whole argument list, the program name included as its
        // first element.
        const std::string help = ReadCommandLine({"tarvolin", "--help"}).out;
        for (const char* option :
             {"-h, --help", "-v, --version", "--record <FILE>", "--replay <FILE>"})
            QVERIFY2(help.find(option) != std::string::npos, option);
        // Qt's options are accepted but not offered.
        QVERIFY(help.find("platform") == std::string::npos);
    }

    // The help lists the game's keys: the play's own, F11, and every shortcut of the menus by
    // its caption, then the welcome window's and a replay's.
    void helpListsTheKeys() {
        const std::string help = ReadCommandLine({"tarvolin", "--help"}).out;
        for (const char* line :
             {"  Left, Right     move the paddle\n",
              "  Space           serve the next ball at \"Press Spacebar to Continue\"\n",
              "  Escape          pause the game, and resume it\n",
              "  Ctrl+X          Exit: file the score of a game in progress, then quit\n",
              "  F11             fullscreen, and back\n", "  Ctrl+N          New Game\n",
              "  F1              Ball Speed: Slow\n", "  Ctrl+F3         Paddle Speed: Fast\n",
              "  Ctrl+A          About Tarvolin\n", "Keys in the welcome window:\n",
              "  Right (held)    play four times faster\n"})
            QVERIFY2(help.find(line) != std::string::npos, line);
        // Each menu command with a shortcut must show it indented by two spaces and followed by a
        // space, so a shortcut added to kMenuCommands fails here until the help lists it.
        for (const tarvolin::MenuCommand& command : tarvolin::kMenuCommands)
            if (!command.shortcut.empty())
                QVERIFY2(help.find("  " + std::string(command.shortcut) + " ") != std::string::npos,
                         command.name.data());
    }

    // Each row gives the arguments, the file names expected for recording and replaying, and the
    // status; in the refused rows both names are expected empty.
    void recordAndReplayTakeAFileName_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("replay");
        QTest::addColumn<int>("status");
        QTest::newRow("none") << QStringList{} << ""
                              << "" << 0;
        QTest::newRow("a file") << QStringList{"--record", "game.txt"} << "game.txt"
                                << "" << 0;
        // The joined form is one argument, so the space stays inside the name: "/tmp/a b".
        QTest::newRow("joined") << QStringList{"--record=/tmp/a b"} << "/tmp/a b"
                                << "" << 0;
        QTest::newRow("no file") << QStringList{"--record"} << ""
                                 << "" << 2;
        QTest::newRow("an empty name") << QStringList{"--record="} << ""
                                       << "" << 2;
        QTest::newRow("a replay") << QStringList{"--replay", "game.txt"} << ""
                                  << "game.txt" << 0;
        QTest::newRow("a replay of no file") << QStringList{"--replay"} << ""
                                             << "" << 2;
        QTest::newRow("a replay of an empty name") << QStringList{"--replay="} << ""
                                                   << "" << 2;
        // Recording and replaying at once is refused with status 2, and neither name is kept.
        QTest::newRow("both") << QStringList{"--record", "a", "--replay", "b"} << ""
                              << "" << 2;
    }
    void recordAndReplayTakeAFileName() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, record);
        QFETCH(QString, replay);
        QFETCH(int, status);
        arguments.prepend(QStringLiteral("tarvolin"));
        const tarvolin::ui::CommandLine got = ReadCommandLine(arguments);
        QCOMPARE(QString::fromStdString(got.record), record);
        QCOMPARE(QString::fromStdString(got.replay), replay);
        QCOMPARE(got.status, status);
        // For these rows the window opens exactly when the status is 0.
        QCOMPARE(got.run, status == 0);
    }
};

// The main function is built without creating a Qt application object, so ReadCommandLine is
// tested with none in place.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
