// For the translator's unit tests: an in-memory file system and console, and
// the Env of a run over them, for a loader to read its files from.
#pragma once

#include <string>
#include <utility>

#include "platform/env.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace translator::testing {

struct TestFiles {
  explicit TestFiles(std::string stdinText = {})
      : console(std::move(stdinText)), env{fs, console, platform::localNow, {}} {}

  // Runs step(); the exit code of its stop, or -1 when it returned.
  template <typename Step>
  int stopCode(Step step) {
    try {
      step();
    } catch (const platform::Stop& s) {
      return s.exitCode;
    }
    return -1;
  }

  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env;
};

}  // namespace translator::testing
