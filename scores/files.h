// The two high-score files in the scores folder and the few operations the store and the board
// need on them. None of them reports a failure: a file that cannot be created, read or written
// is passed over and the caller goes on with the next step.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "model/host.h"

namespace tarvolin {

// Full paths of the scores file and the names file: the scores folder, "/" and the name.
std::string ScoresFilePath(Host& host);
std::string NamesFilePath(Host& host);

// Opens the file for appending and closes it again: a missing file is created empty, an
// existing one is left as it is. A directory, a pipe or a device in its place is left alone.
void CreateIfMissing(const std::string& path);

// The file's bytes, at most the first 16 MiB (far more than 20 records need); empty when the
// file is missing, unreadable or not a regular file.
std::string ReadFileBytes(const std::string& path);

// Both files as the store and the board find them: each created empty when missing, then read.
struct ScoreFiles {
    std::string scoresPath, namesPath;
    std::string scoreBytes, nameBytes;
};
ScoreFiles OpenScoreFiles(Host& host);

// Replaces the file's contents with `bytes` so that a crash or a power loss at any moment leaves
// either the old file or the new one, never a truncated one: the bytes go to a temporary file in
// the same folder, are flushed to the disk, and the temporary file is renamed over the old one.
// A file that this program may not write (read-only, or not a regular file) is left unchanged,
// as is everything when the folder cannot be written. Returns whether the file was replaced;
// when it was not, `error` says why.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::error_code& error);

} // namespace tarvolin
