// The run state of the translator: the files of a run, its loaded tables and
// its counters. One TranslatorState holds everything a run keeps, so a test
// can run the program twice in one process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/buffered_io.hpp"
#include "platform/env.hpp"
#include "translator/code_table.hpp"
#include "translator/dictionary/table.hpp"
#include "translator/rules/rule_table.hpp"

namespace translator {

struct TranslatorState {
  explicit TranslatorState(platform::Env& e) : env(e) {}

  platform::Env& env;
  // Folder that holds arab0.r, arab1.r, slovarh.txt, pravila.txt and
  // protokol.txt: empty for the current directory, else ending with "/".
  std::string dataDir;

  bool debugMode = false;
  std::unique_ptr<platform::BufferedWriter> outPage;
  std::unique_ptr<platform::BufferedReader> inFile;

  // Loaded at start-up; no one changes them after that.
  CodeTable codeTable{};
  Dictionary dictionary;
  RuleTable ruleTable;

  std::int32_t wordCount = 0;
  std::int32_t translatedCount = 0;
};

}  // namespace translator
