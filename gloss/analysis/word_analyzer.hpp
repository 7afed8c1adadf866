// One job's analysis of words: the translator's engine and cache of whole
// words over the shared tables, with the events of each word gathered for
// the page.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gloss/data/analysis_tables.hpp"
#include "translator/rules/analysis_cache.hpp"
#include "translator/rules/analysis_events.hpp"
#include "translator/rules/engine.hpp"
#include "translator/translate_word.hpp"

namespace gloss {

// A looked-up form, kept past the event that reported it.
struct FormLine {
  int level = 0;
  translator::Mark mark = translator::Mark::found;
  int rule = 0;
  translator::DictKey form;
  int entry = 0;
  // An entry's lines: the first, and after it its homographs, each a
  // reading of its own; null for a form without an entry.
  const Gloss* readings = nullptr;
  // Where the rules that led from the word to the form lie in the result's
  // chains (WordResult::chainOf).
  std::uint32_t chainStart = 0;
  std::uint32_t chainLength = 0;
};

struct WordResult {
  std::vector<FormLine> lines;  // in the order the engine reported them
  std::vector<int> chains;      // the lines' chains of rules, one after another
  int hitCount = 0;             // entries found
  bool linesCut = false;        // a debug trace longer than the page keeps
  bool reachedLimit = false;
  int literalTemplates = 0;
  std::string unknownProcedure;  // a fitting rule's procedure the engine does not carry out

  // The rules that led from the word to line's form, in the order they were
  // applied; empty for the word itself.
  std::span<const int> chainOf(const FormLine& line) const {
    return {chains.data() + line.chainStart, line.chainLength};
  }
};

// The most trace lines of one word a debug page keeps.
inline constexpr std::size_t maxTraceLines = 400;

// The cache of whole words as gloss sizes it. The page's kept blocks come
// before it and take the words that come back soon, so it holds those that
// come back after long, in a ring of 1 MB: the ring fills only as words come
// back, and this way the memory of a run of a few megabytes is within 1 MB
// of that of a run of any length.
inline constexpr std::size_t cachedWords = 65536;
inline constexpr std::size_t cachedRecordBytes = std::size_t{1} << 20;

class WordAnalyzer final : public translator::AnalysisEvents {
 public:
  WordAnalyzer(const Tables& tables, bool everyForm);

  const WordResult& analyze(const translator::Word& word);

  void analysis(const translator::AnalysisLine& line) override;
  void notice(const translator::Notice& notice) override;

 private:
  const Tables& tables_;
  bool everyForm_;
  std::unique_ptr<translator::BasicEngine<capacities>> engine_;
  std::unique_ptr<translator::AnalysisCache> cache_;
  WordResult result_;
};

}  // namespace gloss
