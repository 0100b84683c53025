// A recording's text taken apart and altered line by line, as the tests that break a recording on
// purpose need it.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tarvolin::testing {

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

inline std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The number (from 1) of the first line that begins with `start`; 0 when there is none.
inline std::size_t LineOf(const std::vector<std::string>& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(start)) return i + 1;
    return 0;
}

// Changes the value of `group` in the checkpoint line that begins with `start`, through `to`.
// Returns the line's number; 0 when there is no such line or group. The groups are those named
// on the recording's second line.
inline std::size_t SetCheckpointValue(std::vector<std::string>& lines, const std::string& start,
                                      const std::string& group,
                                      const std::function<std::string(const std::string&)>& to) {
    const std::size_t at = LineOf(lines, start);
    if (at == 0 || lines.size() < 2) return 0;
    const std::vector<std::string> names = Words(lines[1]); // "#", "checkpoints", the groups
    std::vector<std::string> words = Words(lines[at - 1]);  // "#", "check", the tick, the values
    for (std::size_t i = 2; i < names.size() && i + 1 < words.size(); ++i) {
        if (names[i] != group) continue;
        words[i + 1] = to(words[i + 1]);
        std::string line;
        for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
        lines[at - 1] = line;
        return at;
    }
    return 0;
}

// The text of a number or flag in a `# final` line.
inline std::string FinalValue(const std::string& final, const std::string& name) {
    const std::size_t at = final.find("\"" + name + "\":") + name.size() + 3;
    return final.substr(at, final.find(',', at) - at);
}

inline std::string PlusOne(const std::string& number) {
    return std::to_string(std::stoll(number) + 1);
}

} // namespace tarvolin::testing
