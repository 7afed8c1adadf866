#include "platform/console.hpp"

#include <unistd.h>

#include <cerrno>

#include "platform/stop.hpp"

namespace platform {
namespace {

[[noreturn]] void consoleStop() {
  Stop s;
  s.exitCode = dos::writeFault;
  s.consoleFailed = true;
  throw s;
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
  char c = 0;
  for (;;) {
    const ssize_t r = ::read(0, &c, 1);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || c == '\n') return;
  }
}

void MemoryConsole::waitForEnter() {
  flush();
  ++waits_;
  while (inputPos_ < input_.size()) {
    if (input_[inputPos_++] == '\n') return;
  }
}

}  // namespace platform
