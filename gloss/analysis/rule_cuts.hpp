// What each rule of the loaded rule set takes off a word, worked out once
// from the rule itself and not from its number: the page cuts a word into its
// parts by it (word_parts.hpp) and the ranking weighs a reading's cut by it
// (ranking.hpp). A rule is told by its tag condition — the class letter and
// the first mark it asks for, the tag positions the rules' own comments
// describe (examples/pravila-source.txt): what may still be stripped — by
// the class it leads to, and by the letters its pattern and template have
// before and after their wildcard.
#pragma once

#include <cstdint>
#include <vector>

#include "gloss/data/analysis_tables.hpp"

namespace gloss {

// The kinds of cut, as bits: a chain of rules gathers several.
struct CutParts {
  enum Part : std::uint16_t {
    conjunction = 1 << 0,
    preposition = 1 << 1,
    future = 1 << 2,
    article = 1 << 3,
    pronoun = 1 << 4,
    personPrefix = 1 << 5,
    personEnding = 1 << 6,
    numberEnding = 1 << 7,
    feminine = 1 << 8,
    nisba = 1 << 9,
    weakStem = 1 << 10,    // a weak verb's stem led back to its past stem
    spelling = 1 << 11,    // a letter put back: the alef maksura before a pronoun, مئة
    prepPronoun = 1 << 12  // a one-letter preposition that carried a pronoun (له, بها)
  };
};

struct RuleCut {
  std::uint16_t part = 0;      // one of CutParts, or 0: the rule cuts nothing
  bool pastEnding = false;     // a person ending only the past tense has (ت, تم, نا)
  bool tehAsFeminine = false;  // a ت read as the feminine ending ة
  bool pronounYa = false;      // the pronoun taken off is ي "my"
  bool pronounKaf = false;     // ... is ك, also the ك of ذلك, هناك, تلك
  bool plain = false;          // a star in pattern and template, nothing put before the stem
  // Letters before and after the pattern's "*" (0 and 0 without one).
  std::uint8_t front = 0, back = 0;
  // The letters the rule takes off the word's front and end, and those its
  // template puts back there; letters the pattern and template share at an
  // end stay where they are. A rule whose pattern is letters alone has none.
  std::uint8_t frontTaken = 0, frontPut = 0, backTaken = 0, backPut = 0;
  std::uint8_t frontKept = 0, backKept = 0;  // the letters shared at each end, outside those
  bool wholeWord = false;                    // a pattern of letters alone: the word rewritten whole
};

// Every rule's cut, by rule number (index 0 unused).
class RuleCuts {
 public:
  explicit RuleCuts(const Tables& tables);
  // The cut of rule n; a number the rules do not have cuts nothing.
  [[nodiscard]] const RuleCut& of(int n) const {
    return n > 0 && static_cast<std::size_t>(n) < cuts_.size() ? cuts_[static_cast<std::size_t>(n)] : none_;
  }
  [[nodiscard]] bool has(int n) const { return n > 0 && static_cast<std::size_t>(n) < cuts_.size(); }

 private:
  std::vector<RuleCut> cuts_;
  RuleCut none_;
};

}  // namespace gloss
