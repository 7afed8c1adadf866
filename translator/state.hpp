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

// A set of rule numbers, bit r for rule r.
using RuleSet = std::array<std::uint64_t, (maxRules + 64) / 64>;

// What the engine works out once about each rule's pattern and template.
struct RuleFacts {
  std::uint8_t minLength = 0;  // the shortest word the pattern can fit
  std::uint8_t maxLength = 0;  // the longest (255: a "*" takes any number)
  // The pattern is literal letters around at most one "*": the match is two
  // compares. starAt is where its "*" stands, or -1.
  bool plainPattern = false;
  std::int8_t starAt = -1;
  // Otherwise a literal letter the word must have, if the pattern has one
  // whose place does not depend on the wildcards: anchorAt from the start,
  // or from the end when anchorFromEnd; -1 for none.
  std::int8_t anchorAt = -1;
  bool anchorFromEnd = false;
  char anchor = 0;
  std::int8_t templateStar = -1;  // the template's first "*", or -1
  bool templateSlots = false;     // no "*" in the template, but a "1"
  bool dotProcedure = false;      // the one procedure carried out
  std::uint8_t newTagsValue = 0;  // the rule's new tags among RuleIndex::tagValues
};

// The rules the engine can skip without a look, by what a form has: its
// tags, its length and its first and last letters. A form's tags are either
// the tags a word starts with or the new tags of the rule that derived it,
// so one set per distinct value holds every rule whose tag condition a form
// fits. The rules a form may fit are the intersection of its four sets, and
// they are tried in the order of their numbers.
struct RuleIndex {
  bool built = false;
  int n_pravil = 0;          // the table it was built from
  std::size_t setWords = 1;  // the words of a RuleSet that can hold a rule of the table
  std::array<RuleFacts, maxRules + 1> facts{};
  int tagCount = 0;
  std::array<ShortString<12>, maxRules + 1> tagValues{};
  std::array<RuleSet, maxRules + 1> byTags{};
  std::array<RuleSet, 26> byLength{};  // 0 to 25 letters
  std::array<RuleSet, 256> byFirst{};
  std::array<RuleSet, 256> byLast{};
};

// Headword and class letter to the smallest position that has them, hashed
// once from the loaded dictionary.
struct DictIndex {
  static constexpr std::size_t slotCount = 1024;  // a power of two, over twice maxDictEntries
  bool built = false;
  int n_slov = 0;                                  // the table it was built from
  std::array<std::int16_t, slotCount> position{};  // 0: empty slot
  std::array<std::uint32_t, slotCount> hash{};
};

inline constexpr int cachedWords = 4096;  // two to a place
inline constexpr int cachedPageBytes = 96;
inline constexpr int cachedConsoleLines = 4;

// A word's analysis as the engine carried it out: what it wrote on the page
// and on standard output, in that interleaving, and the entries it reported.
// The analysis of a word depends on nothing but the word and the tables, so
// the next time the word comes this is written again instead. Only analyses
// that fit a record are kept.
struct CachedAnalysis {
  DictKey key;
  bool used = false;
  bool debugMode = false;
  bool guardReported = false;
  std::uint8_t pageLength = 0;
  std::uint8_t consoleCount = 0;
  std::uint8_t hitCount = 0;
  std::int32_t forms = 0;
  std::uint32_t lastUse = 0;  // of the two at a place, the one used longer ago makes room
  std::array<std::int16_t, maxHits> hits{};
  std::array<std::uint8_t, cachedConsoleLines> consoleAt{};  // how much of the page came before each line
  std::array<std::uint8_t, cachedConsoleLines> consoleLine{};
  std::array<char, cachedPageBytes> page{};
};

// Two records to each place a hash of the word picks: a new word pushes out
// the one of the two used longer ago, so the memory stays the same whatever
// the length of the text.
struct AnalysisCache {
  std::uint32_t uses = 0;
  std::array<CachedAnalysis, cachedWords> words{};
};

// What the rule engine keeps for the word being translated.
struct EngineState {
  int analysisDepth = 0;
  int hitCount = 0;
  std::array<int, maxHits + 1> hitList{};  // 1-based
  std::int32_t formsThisWord = 0;          // forms analysed for this word (derivation guard)
  bool guardReported = false;              // the guard message was written for this word
  // The word's analysis written down as it goes, straight into its place in
  // the cache; the place counts as used only when the whole of it fit.
  bool recording = false;
  bool recordFits = false;
  int recordSlot = 0;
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

  // Built by the engine at its first word from the loaded tables, which no
  // one changes after loading.
  RuleIndex ruleIndex;
  DictIndex dictIndex;
  AnalysisCache analysisCache;

  std::int32_t wordCount = 0;
  std::int32_t translatedCount = 0;
  bool wordTranslated = false;
  EngineState engine;
};

}  // namespace translator
