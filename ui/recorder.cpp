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

void Recorder::Attach(script::Recording& recording, std::string path) {
    recording_ = &recording;
    path_ = std::move(path);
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

void Recorder::Loaded(const Model& m) {
    Note([&m](script::Recording& r) { r.Begin(m); });
}

void Recorder::Tick(const Model& m) {
    Note([&m](script::Recording& r) { r.Tick(m); });
}

void Recorder::KeyDown(std::int16_t code, std::int16_t shift) {
    Note([=](script::Recording& r) { r.KeyDown(code, shift); });
}

void Recorder::KeyUp(std::int16_t code, std::int16_t shift) {
    Note([=](script::Recording& r) { r.KeyUp(code, shift); });
}

void Recorder::Click(std::string_view item) {
    Note([item](script::Recording& r) { r.Click(item); });
}

void Recorder::Unload() {
    Note([](script::Recording& r) { r.Unload(); });
}

void Recorder::End(const Model& m) {
    if (!recording_) return;
    recording_->End(m);
    Write();
}

template <typename Event>
void Recorder::Note(Event&& event) {
    if (!recording_) return;
    event(*recording_);
    // Written out within half a second: a second's play stays unwritten at most, and a game
    // that sleeps wakes nothing.
    if (!timer_.isActive() && recording_->Active()) timer_.start(kWriteWithinMs);
}

void Recorder::Write() {
    if (!recording_ || !recording_->Pending()) return;
    // A recording that cannot be written stops, with one line to say so; the game goes on.
    if (const std::error_code error = recording_->Write())
        std::fprintf(stderr, "tarvolin: the recording into %s stopped: %s\n", path_.c_str(),
                     error.message().c_str());
}

} // namespace tarvolin::ui
