/*
 * Builds a QCommandLineParser with the autoplay options and Qt's own, then turns the parse into
 * Options. A parse failure or a positional argument returns at once with only error set; otherwise
 * the numbers are checked and the first bad one becomes the error, while the paths are still
 * copied.
 */
#include "tools/autoplay/options.h"

#include <QCommandLineParser>

#include "ui/command_line.h"

namespace tarvolin::autoplay {

namespace {

// An option with no description whose value name appears in the parser's help text.
QCommandLineOption Valued(const char* name, const char* valueName) {
    return {QString::fromLatin1(name), QString(), QString::fromLatin1(valueName)};
}

// number is written only on success, so a refused value leaves the default in place.
bool ToNumber(const QString& text, int& number) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok) number = value;
    return ok;
}
bool ToNumber(const QString& text, double& number) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok) number = value;
    return ok;
}

// Reads an option's value into `number` when it is set; returns why it is not a number, or "".
template <typename Number>
std::string ReadNumber(const QCommandLineParser& parser, const QCommandLineOption& option,
                       Number& number) {
    // An unset option is no error and keeps its default.
    if (!parser.isSet(option) || ToNumber(parser.value(option), number)) return {};
    return "--" + option.names().first().toStdString() + " needs a number, not '" +
           parser.value(option).toStdString() + "'";
}

} // namespace

Options ReadOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption level = Valued("level", "N"), seconds = Valued("seconds", "S"),
                             report = Valued("report", "S"), folder = Valued("dir", "FOLDER"),
                             log = Valued("log", "FILE"), record = Valued("record", "FILE");
    parser.addOptions({help, level, seconds, report, folder, log, record});
    ui::AddQtOptions(parser);

    Options options;
    if (!parser.parse(arguments)) {
        options.error = parser.errorText().toStdString();
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.error =
            "unexpected argument '" + parser.positionalArguments().first().toStdString() + "'";
        return options;
    }
    options.help = parser.isSet(help);
    // All three are read even after one fails; only the first message is kept, so --level x
    // --seconds y reports --level.
    for (const std::string& wrong :
         {ReadNumber(parser, level, options.level), ReadNumber(parser, seconds, options.seconds),
          ReadNumber(parser, report, options.report)}) {
        if (options.error.empty()) options.error = wrong;
    }
    // Only a set --dir replaces the default folder ".".
    if (parser.isSet(folder)) options.folder = parser.value(folder).toStdString();
    // An unset option's value is empty, which main treats as no log and no recording.
    options.logPath = parser.value(log).toStdString();
    options.recordPath = parser.value(record).toStdString();
    return options;
}

} // namespace tarvolin::autoplay
