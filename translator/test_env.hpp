// For the translator's unit tests: one run's state over an in-memory file
// system and console.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "translator/format/test_files.hpp"
#include "translator/state.hpp"

namespace translator::testing {

struct TestEnv : TestFiles {
  explicit TestEnv(std::string stdinText = {})
      : TestFiles(std::move(stdinText)), state(std::make_unique<TranslatorState>(env)) {}

  std::unique_ptr<TranslatorState> state;
};

}  // namespace translator::testing
