// The texts of the high-score board as a player reads them: the header, the entry lines and the
// two boxes around them.
#pragma once

#include <string>

#include "model/speeds.h"
#include "model/texts.h"

namespace tarvolin::testing {

inline const std::string kHeader = std::string(kBoardHeader) + "\r\n\r\n\r\n";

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

// The board's two boxes, from the entry lines of each block.
inline std::string FirstText(const std::string& slow, const std::string& medium) {
    return kHeader + kBallSpeeds[0].heading + "\r\n" + slow + "\r\n" + kBallSpeeds[1].heading +
           "\r\n" + medium + "\r\n\r\n" + kBoardMorePrompt;
}
inline std::string SecondText(const std::string& fast, const std::string& veryFast) {
    return kHeader + kBallSpeeds[2].heading + "\r\n" + fast + "\r\n" + kBallSpeeds[3].heading +
           "\r\n" + veryFast + "\r\n\r\n" + kBoardLastPrompt;
}

} // namespace tarvolin::testing
