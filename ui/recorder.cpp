#include "ui/recorder.h"

#include <cstdio>
#include <utility>

#include "scores/files.h"
#include "script/start_folder.h"

namespace tarvolin::ui {

namespace {
constexpr int kWriteWithinMs = 500;

} // namespace

std::string StartFolder(const std::string& recordingPath) {
    return recordingPath + ".start";
}

std::string OpenRecording(script::Recording& recording, const std::string& path,
                          std::string_view version, const std::string& scoresFolder) {
    const std::string refused = script::RecordingRefusal(path, StartFolder(path), scoresFolder);
    if (!refused.empty()) return refused;
    std::error_code error;
    const auto kept = ScoreFilePaths(scoresFolder);
    if (!recording.Open(path, version, error, kept)) return error.message();
    return {};
}

Recorder::Recorder() {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Recorder::Write);
}

void Recorder::Attach(script::Session& session, script::Recording& recording, std::string path) {
    recording_ = &recording;
    path_ = std::move(path);
    session.Record(recording, [this] { Soon(); });
}

// FILE.start/ holds the table as the game's first board read it: under the lock, with a save cut
// short finished and the entries that waited for the lock merged, which is the table the replay
// then starts from and finds as it is. Nothing is copied from the scores folder itself.
void Recorder::Loading(Game& g) {
    if (!recording_) return;
    g.BoardRead = [this](std::string_view scores, std::string_view names) {
        if (std::exchange(startKept_, true)) return;
        const std::string start = StartFolder(path_);
        if (const std::error_code error = script::WriteStartFolder(start, scores, names))
            std::fprintf(stderr,
                         "tarvolin: could not keep the high scores the game began from in %s: %s\n",
                         start.c_str(), error.message().c_str());
    };
}

void Recorder::End(script::Session& session) {
    Report(session.End());
}

void Recorder::Soon() {
    if (!timer_.isActive() && recording_->Active()) timer_.start(kWriteWithinMs);
}

void Recorder::Write() {
    if (recording_ && recording_->Pending()) Report(recording_->Write());
}

// A recording that cannot be written stops, with one line to say so; the game goes on.
void Recorder::Report(std::error_code error) {
    if (error)
        std::fprintf(stderr, "tarvolin: the recording into %s stopped: %s\n", path_.c_str(),
                     error.message().c_str());
}

} // namespace tarvolin::ui
