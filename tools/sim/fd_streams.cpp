/*
 * Stream buffers over a file descriptor that refill and drain their own buffer, retry calls a
 * signal interrupted, and turn failures into std::system_error naming the stream; plus a check
 * whether a descriptor is open.
 */
#include "tools/sim/fd_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace tarvolin::sim {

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
    const char* from = pbase();
    while (from < pptr()) {
        const ssize_t n = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as EIO; the put area is reset
        // before throwing so the stream stays usable.
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            // What could not be written is dropped: the run is ending with the failure.
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            throw std::system_error(error, std::generic_category(), "cannot write " + name_);
        }
        from += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutput::int_type FdOutput::overflow(int_type c) {
    Drain();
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
    // Only EBADF means closed; any other fcntl failure counts as open.
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

} // namespace tarvolin::sim
