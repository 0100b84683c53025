#include "ui/recorder.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "scores/files.h"

namespace tarvolin::ui {

namespace {
constexpr int kWriteWithinMs = 500;

} // namespace

std::string StartFolder(const std::string& recordingPath) {
    return recordingPath + ".start";
}

std::string OpenRecording(script::Recording& recording, const std::string& path,
                          std::string_view version, const std::string& scoresFolder) {
    std::error_code error;
    if (std::filesystem::equivalent(StartFolder(path), scoresFolder, error))
        return StartFolder(path) + " would be the high-score folder";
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

// FILE.start/ holds the two files as the game found them; a file that was missing is missing
// there too, and the replay, like the game, starts it empty.
void Recorder::Loading(const std::string& scoresFolder) {
    if (!recording_) return;
    namespace fs = std::filesystem;
    const fs::path start = StartFolder(path_);
    std::error_code error;
    fs::create_directories(start, error);
    for (const fs::path from : ScoreFilePaths(scoresFolder)) {
        const fs::path to = start / from.filename();
        fs::remove(to, error);
        if (fs::exists(from, error)) fs::copy_file(from, to, error);
        if (error)
            std::fprintf(stderr, "tarvolin: could not copy %s into %s: %s\n", from.c_str(),
                         start.c_str(), error.message().c_str());
    }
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
