#include "platform/env.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/host_inputs.hpp"

namespace platform {

int guardedRun(Console& console, const std::function<int()>& body) {
  int code = 0;
  try {
    code = body();
  } catch (const Stop& s) {
    if (s.consoleFailed) return s.exitCode;
    code = s.exitCode;
    if (s.ioFailure) {
      try {
        console.line("Runtime error " + std::to_string(s.exitCode) + ": " + s.fileName);
      } catch (const Stop&) {
        return code;
      }
    }
  }
  try {
    console.flush();
  } catch (const Stop& s) {
    return code != 0 ? code : s.exitCode;
  }
  return code;
}

std::vector<std::string> arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

namespace {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// no file the program opens later takes its place and gets console lines.
// Returns whether standard output was closed.
bool occupyStandardDescriptors() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) outputClosed = true;
    const int got = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (got >= 0 && got != fd) {
      ::dup2(got, fd);
      ::close(got);
    }
  }
  return outputClosed;
}

}  // namespace

int hostMain(int argc, char** argv, int (*run)(const std::vector<std::string>&, Env&)) {
  const bool outputClosed = occupyStandardDescriptors();
  // A reader that went away is a failing standard output (exit code 101),
  // not a signal that kills the run halfway through its files.
  std::signal(SIGPIPE, SIG_IGN);
  for (int i = 1; i < argc; ++i) noteNamedInput(argv[i]);
  HostConsole console(outputClosed);
  Env env{hostFileSystem(), console, localNow, ownExecutablePath()};
  return run(arguments(argc, argv), env);
}

}  // namespace platform
