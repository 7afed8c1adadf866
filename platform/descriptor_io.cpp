/*
 * Repeats read or write on a descriptor until the whole count has moved, the input ends or the
 * host reports an error, which is returned as a DOS code.
 */
#include "platform/descriptor_io.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_error.hpp"
#include "platform/stop.hpp"

namespace platform {

int readFully(int fd, char* buf, std::size_t n, std::size_t& got) {
  got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, buf + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      return dosCodeFromErrno(errno, Side::reading);
    }
    // The end of the input is a success with got below n, so a caller tells it by the count.
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return 0;
}

int writeFully(int fd, const char* buf, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, buf + done, n - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        struct pollfd p = {fd, POLLOUT, 0};
        // An error or hang-up on the descriptor ends the wait too; the next write then reports it.
        if (::poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
      }
      return dosCodeFromErrno(errno, Side::writing);
    }
    // A write that moves nothing sets no errno, so host error 0 is noted and the loop cannot spin.
    if (w == 0) {
      noteHostFailure(dos::writeFault, 0);
      return dos::writeFault;
    }
    done += static_cast<std::size_t>(w);
  }
  return 0;
}

}  // namespace platform
