#include "platform/console.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_inputs.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

[[noreturn]] void consoleStop() {
  Stop s;
  s.exitCode = dos::writeFault;
  s.consoleFailed = true;
  throw s;
}

// Reads and discards one line of fd; the end of its input ends the wait too.
void discardLine(int fd) {
  char c = 0;
  for (;;) {
    const ssize_t r = ::read(fd, &c, 1);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || c == '\n') return;
  }
}

// Waits until a full non-blocking descriptor can take bytes again.
bool waitWritable(int fd) {
  struct pollfd p = {fd, POLLOUT, 0};
  for (;;) {
    const int r = ::poll(&p, 1, -1);
    if (r > 0) return (p.revents & POLLOUT) != 0;
    if (r < 0 && errno != EINTR) return false;
  }
}

}  // namespace

HostConsole::~HostConsole() {
  if (!failed_ && !buf_.empty()) {
    // Last resort; a run function flushes before it returns.
    const ssize_t ignored = ::write(1, buf_.data(), buf_.size());
    (void)ignored;
  }
}

void HostConsole::write(std::string_view s) {
  if (failed_) consoleStop();
  buf_.append(s);
  if (buf_.size() >= 8192) flush();
}

void HostConsole::flush() {
  if (failed_) consoleStop();
  std::size_t done = 0;
  while (done < buf_.size()) {
    const ssize_t w = ::write(1, buf_.data() + done, buf_.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitWritable(1)) continue;
    if (w <= 0) {
      failed_ = true;
      buf_.clear();
      consoleStop();
    }
    done += static_cast<std::size_t>(w);
  }
  buf_.clear();
}

void HostConsole::waitForEnter() {
  flush();
  if (!standardInputIsAnOpenInput()) {
    discardLine(0);
    return;
  }
  // Standard input is the text itself: the wait goes to the terminal, and
  // without one the run goes on.
  const int tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return;
  discardLine(tty);
  ::close(tty);
}

}  // namespace platform
