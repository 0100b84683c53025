// The texts of the high-score board as a player reads them: the header, the entry lines and the
// two boxes around them.
#pragma once

#include <string>

namespace tarvolin::testing {

inline const std::string kHeader = "Your high score will be saved under the\r\n"
                                   "LOWEST ball speed used at ANY time.\r\n\r\n\r\n";

// An entry line with its line break: position, the score column as shown, the name.
inline std::string EntryLine(int p, const std::string& score, const std::string& name) {
    return "# " + std::to_string(p) + std::string(15, ' ') + score + "\t" + std::string(9, ' ') +
           name + "\r\n";
}

// Five entries numbered 1 to 5 that all show the same score and name.
inline std::string FiveAlike(const std::string& score, const std::string& name) {
    std::string out;
    for (int p = 1; p <= 5; ++p) out += EntryLine(p, score, name);
    return out;
}

inline std::string FirstText(const std::string& slow, const std::string& medium) {
    return kHeader + "SLOW\r\n" + slow + "\r\nMEDIUM\r\n" + medium +
           "\r\n\r\nClick OK for more high scores...";
}
inline std::string SecondText(const std::string& fast, const std::string& veryFast) {
    return kHeader + "FAST\r\n" + fast + "\r\nVERY FAST\r\n" + veryFast +
           "\r\n\r\nClick OK to play the game...";
}

} // namespace tarvolin::testing
