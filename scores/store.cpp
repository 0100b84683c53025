// The high-score table: a block of slots for each ball speed, best first in each block. A
// game's score is filed under the slowest ball speed used during the game, and each player holds
// at most one entry per speed.
#include "scores/store.h"

#include <locale.h>
#include <wctype.h>

#include "model/speeds.h"
#include "scores/record.h"

namespace tarvolin {

namespace {

// The speeds' blocks, as the ball speeds' table gives them.
constexpr std::array<SpeedBlock, kBallSpeeds.size()> kSpeedBlocks = [] {
    std::array<SpeedBlock, kBallSpeeds.size()> blocks{};
    for (std::size_t i = 0; i < kBallSpeeds.size(); ++i)
        blocks[i] = {kBallSpeeds[i].code, kBallSpeeds[i].firstSlot, LastSlot(kBallSpeeds[i])};
    return blocks;
}();

// The UTF-8 character at the start of `s`: its code point, and its length in bytes; 0 when the
// bytes there are no valid character (a stray or missing continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF).
std::size_t DecodeCharacter(std::string_view s, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[0]);
    std::size_t length;
    char32_t least;
    if (b < 0x80) {
        c = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, c = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if (!IsContinuation(next)) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

void AppendCharacter(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    const unsigned char lead = length == 2 ? 0xC0 : length == 3 ? 0xE0 : 0xF0;
    out += static_cast<char>(lead | (c >> (6 * (length - 1))));
    for (std::size_t i = length - 1; i-- > 0;) {
        out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
    }
}

// The Unicode case tables, made once. The window sets the process's locale from the desktop's
// and the runner leaves it at "C", so the case of a name must not depend on it: a locale object
// of its own gives both the same names. Without one (a C library that does not have this
// locale) only ASCII letters change, in both alike.
locale_t UnicodeCase() {
    static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return unicode;
}

std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string UpperCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t c;
        const std::size_t length = DecodeCharacter(text, c);
        if (length == 0) {
            out += text[0]; // not UTF-8: kept as it is
            text.remove_prefix(1);
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            c -= 'a' - 'A';
        } else if (c >= 0x80 && UnicodeCase()) {
            c = static_cast<char32_t>(::towupper_l(static_cast<wint_t>(c), UnicodeCase()));
        }
        AppendCharacter(out, c);
        text.remove_prefix(length);
    }
    return out;
}

std::string CleanPlayerName(std::string_view raw) {
    // Blanks go from both ends before the cut, so that they do not take up the name's length,
    // and again after it, where the cut may leave some.
    return TrimBlanks(CutName(TrimBlanks(UpperCase(CleanNameText(raw)))));
}

std::string ReadPlayerName(Host& host) {
    for (const char* variable : kPlayerNameVariables) {
        std::string name = CleanPlayerName(host.Environment(variable));
        if (!name.empty()) return name;
    }
    return {};
}

const SpeedBlock* BlockForSpeed(std::int16_t speed) {
    for (const SpeedBlock& block : kSpeedBlocks) {
        if (block.speed == speed) return &block;
    }
    return nullptr;
}

void CalculateHighScores(Model& m, std::int16_t FirstSlot, std::int16_t LastSlot) {
    if (MergeIntoBlock(m.HighScores, m.HighScoreNames, FirstSlot, LastSlot, m.Score,
                       m.PlayerName)) {
        m.ScoresChanged = true;
    }
}

bool MergeIntoBlock(ScoreColumn& scores, NameColumn& names, std::int16_t FirstSlot,
                    std::int16_t LastSlot, std::int16_t S, const std::string& N) {
    if (FirstSlot < 1 || LastSlot > kSlots || FirstSlot > LastSlot) return false;

    // The reference slot: the player's own entry, or the block's last slot for a new player.
    int i = LastSlot;
    for (int k = FirstSlot; k <= LastSlot; ++k) {
        if (names[k] == N) {
            i = k;
            break;
        }
    }
    if (scores[i] >= S) return false;

    // The new entry goes below every entry that scored as much or more: ties keep the older
    // entry on top. Slot i itself scores less than S, so P <= i.
    int P = FirstSlot;
    while (P < i && scores[P] >= S) ++P;

    // Shift the entries from P down by one; the entry in slot i drops out.
    const std::string name = N; // N may name a slot that moves
    for (int k = i; k > P; --k) {
        scores[k] = scores[k - 1];
        names[k] = std::move(names[k - 1]);
    }
    scores[P] = S;
    names[P] = name;
    return true;
}

} // namespace tarvolin
