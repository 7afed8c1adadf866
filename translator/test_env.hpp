// For the translator's unit tests: one run's state over an in-memory file
// system and console.
#pragma once

#include <memory>
#include <string>

#include "platform/env.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"
#include "translator/state.hpp"

namespace translator::testing {

struct TestEnv {
  explicit TestEnv(std::string stdinText = {})
      : console(std::move(stdinText)),
        env{fs, console, platform::localNow, {}},
        state(std::make_unique<TranslatorState>(env)) {}

  // Runs a loader step; the exit code of its stop, or -1 when it returned.
  template <typename Step>
  int stopCode(Step step) {
    try {
      step(*state);
    } catch (const platform::Stop& s) {
      return s.exitCode;
    }
    return -1;
  }

  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env;
  std::unique_ptr<TranslatorState> state;
};

}  // namespace translator::testing
