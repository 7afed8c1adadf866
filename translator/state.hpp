// The records and the run state of the translator. One TranslatorState holds
// everything a run keeps, so a test can run the program twice in one process.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/buffered_io.hpp"
#include "platform/env.hpp"
#include "platform/short_string.hpp"

namespace translator {

using platform::ShortString;

inline constexpr int maxDictEntries = 500;
inline constexpr int maxRules = 200;
inline constexpr int maxHits = 10;
inline constexpr int maxAnalysisDepth = 64;
inline constexpr std::int32_t maxFormsPerWord = 100000;

// A word form: a word of the working alphabet and its tags, the first of
// which is the class letter.
struct DictKey {
  ShortString<25> word;
  ShortString<12> tags;
};

struct DictEntry {
  DictKey key;
  ShortString<25> translation;
};

// Positions count from 1; index 0 of each array is unused.
struct Dictionary {
  int n_slov = 0;
  std::array<DictEntry, maxDictEntries + 1> entries{};
  std::array<std::int16_t, maxDictEntries + 1> sourceOrder{};
  std::array<std::uint32_t, maxDictEntries + 1> useCount{};
};

struct Rule {
  ShortString<12> condTags;
  ShortString<12> newTags;
  ShortString<25> pattern;
  ShortString<25> template_;  // the rule's template ("template" is taken by the language)
  ShortString<10> procedure;
};

// Rule numbers count from 1; index 0 is unused.
struct RuleTable {
  int n_pravil = 0;
  std::array<Rule, maxRules + 1> rules{};
};

// What the rule engine keeps for the word being translated.
struct EngineState {
  int analysisDepth = 0;
  int hitCount = 0;
  std::array<int, maxHits + 1> hitList{};  // 1-based
  std::int32_t formsThisWord = 0;          // forms analysed for this word (derivation guard)
  bool guardReported = false;              // the guard message was written for this word
};

struct TranslatorState {
  explicit TranslatorState(platform::Env& e) : env(e) {}

  platform::Env& env;
  // Folder that holds arab0.r, arab1.r, slovarh.txt, pravila.txt and
  // protokol.txt: empty for the current directory, else ending with "/".
  std::string dataDir;

  bool debugMode = false;
  std::unique_ptr<platform::BufferedWriter> outPage;
  std::unique_ptr<platform::BufferedReader> inFile;

  std::array<unsigned char, 256> codeTable{};
  Dictionary dictionary;
  RuleTable ruleTable;

  std::int32_t wordCount = 0;
  std::int32_t translatedCount = 0;
  bool wordTranslated = false;
  EngineState engine;
};

}  // namespace translator
