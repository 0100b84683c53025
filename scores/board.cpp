#include "scores/board.h"

#include <optional>

#include "model/real_format.h"
#include "model/speeds.h"
#include "model/texts.h"
#include "scores/record.h"

namespace tarvolin {

namespace {

constexpr const char* kBreak = "\r\n";
// Each box of the board lists the blocks of this many ball speeds.
constexpr std::size_t kSpeedsPerBox = 2;

// What a score field holds once read: nothing (an empty field), a number, or a text.
BoardValue BoardFieldValue(const Field& field) {
    if (!field.quoted && field.text.empty()) return std::monostate{};
    if (!field.quoted) {
        if (std::optional<double> v = NumberValue(field.text)) return *v;
    }
    return field.text;
}

// The score column of an entry line; nothing when the value is a text that is not a number,
// which leaves the whole line out of the box.
std::optional<std::string> ShownScore(const BoardValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return BoardNumber(0);
    if (const double* d = std::get_if<double>(&value)) return BoardNumber(*d);
    if (std::optional<double> v = NumberValue(std::get<std::string>(value))) {
        return BoardNumber(*v);
    }
    return std::nullopt;
}

// Lists the entries of one speed block. The two files are walked in step, a score field and
// then a name field per entry; a failed read keeps the previous value of its target.
void ListBlock(std::string& text, FieldReader& scores, FieldReader& names, BoardValue& BoardScore,
               std::string& name) {
    for (int p = 1; p <= kBlockSlots; ++p) {
        if (auto f = scores.Next()) BoardScore = BoardFieldValue(*f);
        if (auto f = names.Next()) name = CutName(f->text);
        if (name.empty()) name = kBoardNoName;

        std::optional<std::string> score = ShownScore(BoardScore);
        if (!score) continue;
        text += '#';
        text += BoardNumber(p);
        text += std::string(15, ' ');
        text += *score;
        text += '\t';
        text += std::string(9, ' ');
        text += name;
        text += kBreak;
    }
}

} // namespace

std::string BoardNumber(double value) {
    if (value == 0) value = 0; // no "-0"
    std::string text = value < 0 ? "-" : " ";
    double magnitude = value < 0 ? -value : value;
    std::string digits = SignificantDigits(magnitude, 15);
    for (char& c : digits) {
        if (c == 'e') c = 'E';
    }
    return text + digits;
}

BoardTexts BuildBoardTexts(std::string_view scoreBytes, std::string_view nameBytes,
                           BoardValue& BoardScore) {
    const std::string header = std::string(kBoardHeader) + kBreak + kBreak + kBreak;
    BoardTexts t;
    FieldReader scores(scoreBytes), names(nameBytes);
    std::string name; // empty at the start of each display

    // The blocks in the files' order, each under its speed's heading.
    for (std::size_t i = 0; i < kBallSpeeds.size(); ++i) {
        if (i % kSpeedsPerBox == 0) {
            t.push_back(header);
        } else {
            t.back() += kBreak;
        }
        t.back() += std::string(kBallSpeeds[i].heading) + kBreak;
        ListBlock(t.back(), scores, names, BoardScore, name);
    }
    for (std::size_t box = 0; box < t.size(); ++box) {
        t[box] += std::string(kBreak) + kBreak +
                  (box + 1 < t.size() ? kBoardMorePrompt : kBoardLastPrompt);
    }
    return t;
}

} // namespace tarvolin
