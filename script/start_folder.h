// Where a recording may be made, and the folder beside it that holds the high-score table its
// game began from (FILE.start, which a replay plays from). A recording must never harm a table:
// neither the files of a scores folder, nor the journal a save keeps beside them.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace tarvolin::script {

// Why a recording may not be made into `path`, whose start folder is `start`, for a game whose
// scores folder is `scoresFolder`; empty when it may. Refused are:
//   - a name the table uses for its own files anywhere (the journal's, a waiting entry's, the two
//     score files'), and the journal's files where the score files' links lead: the next turn at
//     the table would remove the recording, or read it as a commit and throw one away;
//   - a start folder that would be the scores folder, or the folder the table lives in;
//   - a start folder that is a symbolic link, or something else than a folder, or a folder that
//     is not an earlier start of this very recording (`path` a recording already, the folder
//     holding nothing but the two score files): writing it anew must remove nobody's files.
std::string RecordingRefusal(const std::string& path, const std::string& start,
                             const std::string& scoresFolder);

// Writes `start` anew as a folder of the recording's own holding the two score files with the
// bytes given: made whole under a new name beside it, then put in its place. An earlier start
// folder is replaced (its two score files removed with it); a link, a file, or a folder holding
// anything else in its place is left as it is, and the error returned.
std::error_code WriteStartFolder(const std::string& start, std::string_view scores,
                                 std::string_view names);

} // namespace tarvolin::script
