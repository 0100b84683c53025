// Writing a whole buffer to a file descriptor, for the recording and the runner's output.
#pragma once

#include <string_view>
#include <system_error>

namespace tarvolin::script {

// Writes every byte, again after an interrupted call. The error of the write that failed (EIO for
// one that wrote nothing); empty when all was written.
std::error_code WriteAll(int fd, std::string_view bytes);

} // namespace tarvolin::script
