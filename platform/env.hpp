// What a run of a program gets from its host: files, console, clock and its
// own path. Tests and fuzzers hand in their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/file_system.hpp"
#include "platform/stop.hpp"

namespace platform {

struct Env {
  FileSystem& fs;
  Console& console;
  std::function<DateTime()> now = localNow;
  std::string ownPath;
};

// Runs body and turns a Stop into the exit code: an I/O failure is reported
// as "Runtime error N: NAME". Standard output is flushed before returning.
int guardedRun(Console& console, const std::function<int()>& body);

// The command-line arguments after the program name.
std::vector<std::string> arguments(int argc, char** argv);

// The usual host: real files, real console, the running executable's path.
int hostMain(int argc, char** argv, int (*run)(const std::vector<std::string>&, Env&));

}  // namespace platform
