// The short gloss of a word: what stands under it on the page and in the
// gloss column of the table. It is made from the word's parts and the
// first reading's translation, in Russian order:
//
//   - the chosen sense: the first sense of the translation (senses are
//     separated by " / ") without a label such as "(устар.)" or "(поэт.)",
//     else the first; cut after as many of its synonyms (separated by ", ")
//     as fit in 30 letters, the first always whole;
//   - a conjunction before it (و, ف: "и"), a preposition's sense and " + "
//     before a noun or a function word (ب "в", ل and لل "для", ك "как"):
//     "в + рука"; the noun stays in its dictionary form;
//   - an attached pronoun after it, in parentheses: after a noun the
//     possessive ("брат (его)", "(мой)", "(твой)", "(наш)"), after a
//     function word its object form ("(мне)", "(тебя)", "(нас)");
//   - a verb without a person prefix is the past: each synonym's infinitive
//     turned into its past (russian_past.hpp) by the person ending, and the
//     person in parentheses after it where an ending tells it: "сказал
//     (я/ты)", "писали (они)". A bare -ت is "я/ты" when the stem is short
//     of the headword (قلت of قال), "она" (feminine) when the stem is the
//     headword without its final weak letter (مشت of مشى), and "я/ты/она"
//     (the masculine) when the stem is the whole headword (كتبت);
//   - a verb with a person prefix (ي, ت, ن, ا) is the present: the person in
//     parentheses before the infinitive, "(он) говорить", since a present
//     form cannot be made reliably from an infinitive alone; the future س
//     adds "будет" ("(он) будет говорить"), ل "чтобы" before it;
//   - a verb's attached pronoun is its object, after the person: "писал (я/ты)
//     его", "(он) знать меня"; نا is the object after a present stem, and the
//     subject "(мы)" after a past stem without another ending.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/word_parts.hpp"
#include "gloss/data/word_classes.hpp"

namespace gloss {

// The first reading of a word, as the short gloss takes it.
struct GlossedReading {
  std::string_view translation;  // UTF-8 Russian, as the page shows it
  ReadingClass readingClass = ReadingClass::noun;
  std::string_view headword;  // UTF-8 Arabic letters, without marks
};

// The letters of the chosen sense a short gloss keeps at most (but for its
// first synonym, always kept whole).
inline constexpr std::size_t shortSenseLetters = 30;

// The sense a short gloss takes of translation: the first without a label,
// else the first; whole.
std::string_view chosenSense(std::string_view translation);

// The chosen sense cut after as many synonyms as fit in limit letters.
std::string shortSense(std::string_view translation, std::size_t limit = shortSenseLetters);

std::string shortGloss(const std::vector<Part>& parts, const GlossedReading& reading);

}  // namespace gloss
