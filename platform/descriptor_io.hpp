// Whole reads and writes on a host descriptor, for the file types of the
// host: a read moves bytes until n are in or the end is reached, a write all
// n bytes or fails. Results are DOS codes.
#pragma once

#include <cstddef>

namespace platform {

int readFully(int fd, char* buf, std::size_t n, std::size_t& got);
// A full non-blocking descriptor (a pipe, a terminal) is waited for.
int writeFully(int fd, const char* buf, std::size_t n);

}  // namespace platform
