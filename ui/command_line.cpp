/*
 * Parses the game's arguments with QCommandLineParser, needing no application object, into a
 * CommandLine that says whether to run, what to print and which file to record or replay. The
 * game's options are added first, then Qt's own options, hidden, so they are accepted and left for
 * QApplication to take. ReadCommandLine tries its checks in a fixed order and the first match
 * decides; every refusal ends with status 2 and a line pointing to --help. The help is the
 * parser's own text followed by a keys list built partly from the menu table.
 */
#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "build_config.h"
#include "flow/menu.h"

namespace tarvolin::ui {

namespace {

// The options QApplication takes for itself, which it removes from the arguments once it is
// created. They are known here only so that they are not refused; Qt reads them.
struct QtOption {
    const char* name;
    // When true, the option takes the following argument as its value, as -style NAME does.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"dialogs", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// A caption as the menu shows it, without the "&" before its access key.
std::string Plain(std::string_view caption) {
    std::string plain(caption);
    // Every '&' is removed, so "&Pause" becomes "Pause".
    std::erase(plain, '&');
    return plain;
}

// One line of the keys' list: the key, then what it does, in a column of its own.
void KeyLine(std::string& out, std::string_view key, const std::string& what) {
    out += "  " + std::string(key);
    // Descriptions line up in one column: "Space" (5 characters) gets 11 spaces, so its text
    // starts at column 18 after the two-space indent; a key of 16 characters or more gets a single
    // space.
    out += std::string(key.size() < 16 ? 16 - key.size() : 1, ' ') + what + "\n";
}

// The keys of the game, after the options: those of the play itself, then the menus' shortcuts
// as the menu table has them, then the welcome window's and a replay's.
std::string KeysHelp() {
    std::string out = "\nKeys in the main window:\n";
    KeyLine(out, "Left, Right", "move the paddle");
    KeyLine(out, "Space", "serve the next ball at \"Press Spacebar to Continue\"");
    KeyLine(out, "Escape", "pause the game, and resume it");
    KeyLine(out, "Ctrl+X", "Exit: file the score of a game in progress, then quit");
    KeyLine(out, "F11", "fullscreen, and back");
    for (const MenuCommand& command : kMenuCommands) {
        // Commands without a shortcut get no line; Ctrl+X is skipped because it is listed above
        // with a fuller description.
        if (command.shortcut.empty() || command.shortcut == "Ctrl+X") continue;
        std::string what = Plain(command.caption);
        // A command whose menu has a parent is named with that menu's caption first, as "Caption:
        // Command", so the submenu it sits in is clear.
        for (const Menu& menu : kMenus)
            if (menu.name == command.menu && !menu.parent.empty())
                what = Plain(menu.caption) + ": " + what;
        KeyLine(out, command.shortcut, what);
    }
    out += "\nKeys in the welcome window:\n";
    KeyLine(out, "Enter, Alt+P", "PLAY: open the main window");
    KeyLine(out, "Ctrl+R", "the rules of the game");
    KeyLine(out, "Ctrl+X", "end the program");
    out += "\nKeys during a replay (--replay):\n";
    KeyLine(out, "Escape", "pause the replay, and resume it");
    KeyLine(out, "Right (held)", "play four times faster");
    KeyLine(out, "Ctrl+X", "end the replay");
    KeyLine(out, "F11", "fullscreen, and back");
    return out;
}

} // namespace

void AddQtOptions(QCommandLineParser& parser) {
    // Qt's options are single words after one dash (-platform), so the program's are read alike.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString());
        // A value name makes the parser take the following argument as this option's value;
        // without it that value would be read as a positional argument and refused.
        if (qt.takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

CommandLine ReadCommandLine(const QStringList& arguments) {
    // The name used in messages is the file name of the first argument with any folder stripped,
    // or "tarvolin" when there are no arguments.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("tarvolin") : QFileInfo(arguments[0]).fileName();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A brick-breaking arcade game: keep the ball in play with the paddle and "
                       "knock out every brick.\nThe keys are listed below; the manual page "
                       "tarvolin(6), installed with the game's package, tells more."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral(
            "Record the game into FILE (and the high scores it starts from into "
            "FILE.start/), to replay it with tarvolin-sim or attach it to a bug report."),
        QStringLiteral("FILE"));
    const QCommandLineOption replay(
        QStringLiteral("replay"),
        QStringLiteral(
            "Watch a game recorded with --record, played back in the window at the game's pace "
            "from a private copy of FILE.start/. Escape pauses and resumes, Right held plays at "
            "four times the pace, Ctrl+X or the close box ends the replay (status 0, without the "
            "final check). Exit status 1 when the replay departs from the recording, 2 when FILE "
            "cannot be replayed."),
        QStringLiteral("FILE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(record);
    parser.addOption(replay);
    AddQtOptions(parser);

    CommandLine result;
    const std::string name = program.toStdString();
    // The branches are tried in order and the first match decides: "--help extra" is refused for
    // its positional argument, and "--version --record=" prints the version.
    if (!parser.parse(arguments)) {
        result.err = name + ": " + parser.errorText().toStdString() + "\n";
    } else if (!parser.positionalArguments().isEmpty()) {
        result.err = name + ": unexpected argument '" +
                     parser.positionalArguments()[0].toStdString() + "'\n";
    } else if (parser.isSet(help)) {
        QString text = parser.helpText();
        // The parser's help puts this placeholder where the program's name goes; it is replaced
        // with the name from the arguments.
        text.replace(QStringLiteral("<executable_name>"), program);
        result.run = false;
        result.out = text.toStdString() + KeysHelp();
        return result;
    } else if (parser.isSet(version)) {
        result.run = false;
        result.out = std::string("Tarvolin ") + kVersion + "\n";
        return result;
    } else if (parser.isSet(record) && parser.value(record).isEmpty()) {
        result.err = name + ": --record needs a file name\n";
    } else if (parser.isSet(replay) && parser.value(replay).isEmpty()) {
        result.err = name + ": --replay needs a file name\n";
    } else if (parser.isSet(record) && parser.isSet(replay)) {
        result.err = name + ": --record and --replay cannot be used together\n";
    } else {
        // An option that is not set gives an empty value, which is how CommandLine marks none.
        result.record = parser.value(record).toStdString();
        result.replay = parser.value(replay).toStdString();
        return result;
    }
    // Every refusal arrives here: the error already in err gets the --help hint after it, and the
    // program is told to stop with status 2.
    result.run = false;
    result.status = 2;
    result.err += "Try '" + name + " --help' for more information.\n";
    return result;
}

} // namespace tarvolin::ui
