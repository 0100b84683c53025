/*
 * Fills and drains the descriptor stream buffers. Underflow refills the whole get area with one
 * read, retried while interrupted, and takes a read of zero bytes as the end. Output gathers in
 * the put area until overflow or sync hands it to WriteAll. Every failure throws with the stream's
 * name.
 */
#include "script/fd_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "script/write_all.h"

namespace tarvolin::script {

FdInput::int_type FdInput::underflow() {
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.data(), buffer_.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw std::system_error(errno, std::generic_category(), "cannot read " + name_);
    if (n == 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(buffer_[0]);
}

void FdOutput::Drain() {
    const std::error_code error =
        WriteAll(fd_, {pbase(), static_cast<std::size_t>(pptr() - pbase())});
    // What could not be written is dropped: the run is ending with the failure.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (error) throw std::system_error(error, "cannot write " + name_);
}

FdOutput::int_type FdOutput::overflow(int_type c) {
    Drain();
    // An eof argument only asks for the drain, so success is reported with a value that is not
    // eof.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int FdOutput::sync() {
    Drain();
    return 0;
}

bool IsOpen(int fd) {
    // Only EBADF means closed; any other fcntl failure still counts the descriptor as open.
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

} // namespace tarvolin::script
