/*
 * Writes a buffer to a descriptor in a loop until every byte is out, retrying calls that a signal
 * interrupted.
 */
#include "script/write_all.h"

#include <cerrno>
#include <unistd.h>

namespace tarvolin::script {

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write that takes no bytes would loop for ever, so it fails with EIO.
        if (n <= 0) return {n < 0 ? errno : EIO, std::generic_category()};
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

} // namespace tarvolin::script
