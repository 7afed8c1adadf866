/*
 * Goes through descriptors 0 to 2, puts /dev/null on those that are closed and records them.
 */
#include "platform/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

ClosedStandardStreams occupyStandardDescriptors() {
  ClosedStandardStreams closed;
  bool* flags[] = {&closed.input, &closed.output, &closed.error};
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    *flags[fd] = true;
    const int got = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // open gives the lowest free number, normally fd itself; dup2 covers other cases.
    if (got >= 0 && got != fd) {
      ::dup2(got, fd);
      ::close(got);
    }
  }
  return closed;
}

}  // namespace platform
