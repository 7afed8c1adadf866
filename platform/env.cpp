#include "platform/env.hpp"

#include <csignal>
#include <string>

#include "platform/host_inputs.hpp"
#include "platform/standard_descriptors.hpp"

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

int hostMain(int argc, char** argv, int (*run)(const std::vector<std::string>&, Env&)) {
  const bool outputClosed = occupyStandardDescriptors().output;
  // A reader that went away is a failing standard output (exit code 101),
  // not a signal that kills the run halfway through its files.
  std::signal(SIGPIPE, SIG_IGN);
  for (int i = 1; i < argc; ++i) noteNamedInput(argv[i]);
  HostConsole console(outputClosed);
  Env env{hostFileSystem(), console, localNow, ownExecutablePath()};
  return run(arguments(argc, argv), env);
}

}  // namespace platform
