// The ranking of a word's readings: a score for each, the best first, ties
// left in the engine's order. docs/gloss.md ("Which reading comes first")
// tells what is weighed and why; the weights are in ranking.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/reading.hpp"
#include "gloss/analysis/rule_cuts.hpp"
#include "gloss/analysis/word_context.hpp"
#include "gloss/data/analysis_tables.hpp"

namespace gloss {

// A word as the text has it: the letters the analysis took (windows-1256)
// and its characters with their marks (UTF-8).
struct WordText {
  std::string_view analysed;
  std::string_view display;
};

// What a reading's chain of rules took off the word, as the ranking weighs it.
struct Cut : CutParts {
  std::uint16_t parts = 0;
  bool pastEnding = false;             // a person ending only the past tense has (ت, تم, نا)
  bool tehAsFeminine = false;          // a ت read as the feminine ending ة
  bool pronounYa = false;              // the pronoun taken off is ي "my"
  bool pronounKaf = false;             // ... is ك, also the ك of ذلك, هناك, تلك
  bool pronounBeforeFeminine = false;  // a pronoun was taken off before the ت was read as ة
  bool marksMap = false;               // the stem stands in the word from `front` on, letter for letter
  std::uint8_t front = 0;              // letters the chain took off the word's front
  std::uint8_t back = 0;               // ... and off its end
  [[nodiscard]] bool has(std::uint16_t p) const { return (parts & p) != 0; }
  [[nodiscard]] bool only(std::uint16_t allowed) const { return (parts & ~allowed) == 0; }
};

class Ranker {
 public:
  explicit Ranker(const Tables& tables);

  // Orders readings (the readings of result) best first for the word in
  // context; readings of equal score keep the order they came in. Gives the
  // class of every context: the first context (by code) whose order is the
  // same. All 0: the order is the form's own.
  OrderClasses rank(const WordResult& result, WordText word, WordContext context,
                    std::vector<Reading>& readings);

  // The order of the readings last ranked in the context of code, as
  // indices into the readings as they came.
  [[nodiscard]] std::span<const std::size_t> orderIn(std::size_t code) const { return orders_[code]; }

  // What kind of word the next word follows, from the word's letters and
  // its first reading (none: nothing found).
  [[nodiscard]] FollowedBy kindOf(WordText word, const WordResult& result, const Reading* first) const;

  // What the chain of rules took off the word.
  [[nodiscard]] Cut cutOf(std::span<const int> chain) const;

 private:
  // What the ranking knows of a reading.
  struct Facts {
    Cut cut;
    char cls = 0;                 // the entry's class letter
    std::size_t stemSize = 0;     // the letters of the form the entry was found as
    bool wholeName = false;       // a name with at most proclitics and the article taken off
    bool alsoCommonWord = false;  // ... whose letters are also another word's
  };
  // What the word's own letters tell.
  struct WordShape {
    bool endsInYa = false;
    bool startsWithFa = false;
  };
  // The score of a reading by itself, and what its context adds.
  [[nodiscard]] int ownScore(const Reading& r, const Facts& f) const;
  [[nodiscard]] int contextScore(const Facts& f, WordContext context, WordShape shape) const;
  static void sortBy(const std::vector<int>& scores, std::vector<std::size_t>& order);

  [[nodiscard]] bool alsoCommonWord(const WordResult& result, const Reading& name) const;

  const Tables& tables_;
  RuleCuts rules_;
  char ya_, tehMarbuta_, waw_, fa_, alef_, alefMaksura_, ba_;
  // The words that tell the next word something (word_context.hpp), coded
  // and packed into a number, in its order.
  struct Special {
    std::uint64_t word;
    FollowedBy what;
  };
  std::vector<Special> specialWords_;
  std::vector<Facts> facts_;
  std::vector<int> base_, scores_, contextScores_;
  std::array<std::vector<std::size_t>, contextCodes> orders_;
  std::vector<Reading> sorted_;
};

}  // namespace gloss
