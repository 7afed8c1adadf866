// How often the first reading gloss shows names the annotated lemma. The
// words of a lemma set go through gloss's own text path in their order, as
// a text (each sentence ended by a full stop), and each word's readings come
// in the order the page shows them (orderReadings), so that whatever decides
// that order, and whatever it reads of the text around a word, is measured
// as the page has it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gloss/analysis/readings.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/dictcheck/lemma_match.hpp"
#include "gloss/dictcheck/lemma_set.hpp"
#include "gloss/text/strip_map.hpp"

namespace gloss {

struct LemmaFigures {
  std::int64_t words = 0;
  std::int64_t inDictionary = 0;  // some entry of a fitting class names the lemma
  std::int64_t firstRight = 0;    // the first reading names it
  std::int64_t anyRight = 0;      // some reading names it

  void add(const LemmaFigures& o) {
    words += o.words;
    inDictionary += o.inDictionary;
    firstRight += o.firstRight;
    anyRight += o.anyRight;
  }
};

struct ClassFigures {
  LemmaFigures all;
  std::array<LemmaFigures, wordClassCount> byClass{};

  void add(const ClassFigures& o) {
    all.add(o.all);
    for (std::size_t c = 0; c < byClass.size(); ++c) byClass[c].add(o.byClass[c]);
  }
};

// Where the right reading was when the first was another.
enum class MissedLemma { amongTheOthers, notAmongTheReadings, notInTheDictionary };

struct LemmaMiss {
  const AnnotatedWord* word = nullptr;
  int firstEntry = 0;  // the dictionary position of the first reading's entry, 0 for none
  MissedLemma right = MissedLemma::notAmongTheReadings;
};

struct LemmaResult {
  ClassFigures figures;
  std::vector<LemmaMiss> misses;
  std::vector<LemmaLineProblem> problems;  // words that are not one word of a text, left out
};

class LemmaMeasure {
 public:
  // strip: the strip table's map, or nullptr to keep every mark, as gloss
  // --keep-marks does. order: the order gloss shows the readings in.
  LemmaMeasure(const Tables& tables, const StripMap* strip, ReadingOrder order = ReadingOrder::ranked);
  ~LemmaMeasure();

  // The words of set, which must outlive the result's misses.
  LemmaResult measure(const LemmaSet& set);

  // The words gloss cuts from a UTF-8 text, each coded as it is looked up.
  std::vector<CodedWord> codedWords(std::string_view utf8) const;

 private:
  class Readings;
  EntryReading entryReading(int entry) const;
  void judge(const AnnotatedWord& w, std::string_view form, const std::vector<int>& entries,
             LemmaResult& result) const;

  const Tables& tables_;
  const StripMap* strip_;
  std::unique_ptr<WordAnalyzer> analyzer_;
  std::unique_ptr<Ranker> ranker_;  // null: the engine's order
  std::unique_ptr<LemmaMapping> mapping_;
  HeadwordIndex headwords_;
};

}  // namespace gloss
