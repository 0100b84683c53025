// Stream buffers over file descriptors (the runner's standard input and output, the recording a
// replay reads), which, unlike the standard streams, tell a failure from the end: a read or a
// write that fails throws std::system_error with the stream's name and the system's reason
// ("cannot read standard input: Is a directory"), so a run can end with it instead of taking it
// for the end of its script or passing it over.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace tarvolin::script {

class FdInput : public std::streambuf {
  public:
    FdInput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

  protected:
    int_type underflow() override;

  private:
    int fd_;
    std::string name_;
    std::array<char, 64 * 1024> buffer_;
};

class FdOutput : public std::streambuf {
  public:
    FdOutput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    // Writes out what the buffer holds; throws when it cannot.
    void Drain();

    int fd_;
    std::string name_;
    std::array<char, 64 * 1024> buffer_;
};

// Whether the descriptor is open. A closed standard stream must be told before the program opens
// any file, which would be given its number.
bool IsOpen(int fd);

} // namespace tarvolin::script
