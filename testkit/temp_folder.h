// A fresh, empty folder for one test, removed again afterwards (the one temporary folder every
// test uses), with helpers to lay out and inspect the two high-score files in it.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "scores/files.h"

namespace tarvolin::testing {

using tarvolin::kNamesFile;
using tarvolin::kScoresFile;

// A whole file's bytes; "" for a file that cannot be read.
inline std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a whole file, replacing one that is there.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Asks for a folder in memory (/dev/shm where there is one), for tests that make many saves:
// there every flush to the disk returns at once.
struct InMemory {};

class TempFolder {
  public:
    TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}
    explicit TempFolder(InMemory)
        : TempFolder(std::filesystem::is_directory("/dev/shm")
                         ? std::filesystem::path("/dev/shm")
                         : std::filesystem::temp_directory_path()) {}
    explicit TempFolder(const std::filesystem::path& base) {
        static std::atomic<int> counter{0};
        std::random_device rd;
        path_ = base / ("tarvolin-scores-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have made the folder read-only; give it back its rights before removing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        WriteFile(path_ / name, bytes);
    }
    std::string Read(const std::string& name) const { return Contents(path_ / name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // Everything in the folder, to catch leftovers such as temporary files.
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

  private:
    std::filesystem::path path_;
};

// Twenty lines: `fill` everywhere except the given slots (1-based).
inline std::vector<std::string> TwentyLines(const std::string& fill,
                                            std::vector<std::pair<int, std::string>> filled = {}) {
    std::vector<std::string> lines(20, fill);
    for (auto& [slot, text] : filled) lines[static_cast<std::size_t>(slot - 1)] = text;
    return lines;
}

// A file of records from one line per slot (each given without its CR LF).
template <typename Range>
std::string Lines(const Range& lines) {
    std::string out;
    for (const auto& l : lines) out += std::string(l) + "\r\n";
    return out;
}

} // namespace tarvolin::testing
