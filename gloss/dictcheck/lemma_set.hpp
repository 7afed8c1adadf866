// A lemma set: a text cut into words, each annotated with the lemma and the
// class a reader would look up (examples/devset/GUIDELINE.md). UTF-8, one
// word a line, form<TAB>lemma<TAB>class; '#' starts a comment line, and one
// of those before the first word names the register ("# register: modern
// news (press reports)": the register is "modern news"); a blank line
// ends a sentence, and so does a comment among the words (a passage's
// heading).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloss {

enum class WordClass : std::uint8_t { noun, adjective, verb, particle, pronoun, number, name };

inline constexpr std::size_t wordClassCount = 7;

// The names the files write, in the order of WordClass.
inline constexpr std::array<std::string_view, wordClassCount> wordClassNames = {
    "noun", "adjective", "verb", "particle", "pronoun", "number", "name"};

std::optional<WordClass> wordClassNamed(std::string_view name);

struct AnnotatedWord {
  int line = 0;
  std::string form;   // as the text has it, marks kept
  std::string lemma;  // as the file writes it
  WordClass wordClass = WordClass::noun;
  bool sentenceStart = false;  // the first word of the file or of a sentence
};

struct LemmaLineProblem {
  int line = 0;
  std::string reason;
};

struct LemmaSet {
  std::string registerName;  // empty when the head names none
  std::vector<AnnotatedWord> words;
  std::vector<LemmaLineProblem> problems;  // lines that are no word, left out
};

LemmaSet readLemmaSet(std::string_view bytes);

}  // namespace gloss
