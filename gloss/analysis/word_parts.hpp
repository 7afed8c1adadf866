// The word cut into its parts: what the rules of a reading took off the word
// (conjunction, preposition, article, person prefix; person ending, number
// and case ending, feminine ending, nisba, attached pronoun) and the stem
// between them, each with its letters as they stand in the text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/rule_cuts.hpp"

namespace gloss {

enum class PartKind : std::uint8_t {
  conjunction,   // و, ف
  preposition,   // ب, ل, ك before the word, and لل
  future,        // س before a present-tense verb
  article,       // ال
  personPrefix,  // ي, ت, ن, ا of the present tense
  stem,
  personEnding,  // ت, تم, نا, وا, و, ا, ون, ان, ين of the verb
  numberEnding,  // ون, ين, ان, ات, تان, تين, ا, و of the noun
  feminine,      // ة
  nisba,         // ي
  pronoun,       // ه, ها, هم, هما, هن, ك, كم, كما, كن, ي, ني, نا
};

struct Part {
  PartKind kind = PartKind::stem;
  std::string letters;  // UTF-8, as the text has them (without the vowel marks)
};

// The parts of the reading that chain led to, in text order: the word
// (windows-1256 letters, as the engine analysed it) cut where the chain's
// rules took an affix off, each rule's cut as rules tells it. A word no rule
// cut is one stem.
std::vector<Part> partsOf(std::string_view word, std::span<const int> chain, const RuleCuts& rules);

// The parts joined by "+", as a reader writes a cut word: "ف+قل+ت".
std::string partsText(const std::vector<Part>& parts);

}  // namespace gloss
