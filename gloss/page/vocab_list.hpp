// The vocabulary of a text (--vocab): its translated content words and
// names (the first reading a noun, verb, adjective or name; particles,
// pronouns and numbers left out), one row per lemma and class in the order
// of their first occurrence, with the sentence of that occurrence. Written
// as NAME.vocab.tsv, a tab-separated file whose head lines a flash-card
// program's text import reads:
//
//   #separator:tab
//   #html:false
//   #columns:lemma  vocalised  class  gloss  count  sentence
//
//   lemma      the first reading's lemma (a plural's singular, sg=)
//   vocalised  its voc=; empty for a lemma met only through a plural
//   class      noun, verb, adjective or name
//   gloss      the chosen sense of its translation, cut as the short gloss
//              cuts it, without the parts of the word: a verb's infinitive
//   count      the words of the text read as it (known words left out)
//   sentence   the sentence of its first word, as the text writes it: up
//              to . ! ? ؟ ؛ (kept) or a line end, at most 200 characters;
//              a longer sentence is cut into pieces before the word that
//              would pass them, so the word always stands in its piece
//
// Its memory is bounded by the dictionary: a row per lemma and a sense per
// reading met, each sentence at most 200 characters, and the sentence being read no longer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gloss/analysis/reading.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/page/entry_glosses.hpp"
#include "gloss/page/page_buffer.hpp"
#include "gloss/page/reading_facts.hpp"

namespace gloss {

// The head lines of the vocabulary's file.
inline constexpr std::string_view vocabHeader =
    "#separator:tab\n#html:false\n#columns:lemma\tvocalised\tclass\tgloss\tcount\tsentence\n";

class VocabList {
 public:
  static constexpr std::size_t sentenceCharacters = 200;
  static constexpr std::int32_t noSense = -1;

  VocabList(const Tables& tables, GlossText glossText);

  // What a word whose first reading (the one shown first in its context)
  // is first would count as: the same for every word of that reading;
  // noSense for a reading that is a particle, pronoun or number (an
  // untranslated word has none). Its lemma's row is made only when a word
  // is counted as it, so a reading that comes first in a context the text
  // never gives it is no row. The caller leaves known words out.
  std::int32_t senseOf(const Reading& first);
  // A word of the text, in order: as it stands (cut: shown in part), and
  // what senseOf gave it (noSense: none), which it counts.
  void word(std::string_view display, bool cut, std::int32_t sense);
  // A character of the text between words.
  void separator(std::string_view display);
  // The end of the text: the last sentence is ended.
  void finish() { endSentence(); }
  // The head lines and the rows.
  void write(PageBuffer& out) const;

 private:
  struct Row {
    std::string lemma;
    std::string vocalised;
    std::string_view readingClass;
    std::string gloss;
    std::int64_t count = 0;
    std::string sentence;
    bool sentenceTaken = false;  // it has its sentence, or waits for the one being read
    bool throughPlural = false;  // voc and gloss are still those of a plural's line
  };

  static constexpr std::int32_t noRow = -1;
  // A reading that comes first: its lemma's row (noRow until a word is
  // counted as it) and what the row takes from it.
  struct Sense {
    std::int32_t row = noRow;
    std::string key;  // lemma, a tab, class
    std::string lemma;
    std::string vocalised;  // empty for a plural's line
    std::string_view readingClass;
    std::string gloss;
    bool throughPlural = false;
  };

  // Adds text of characters letters to the sentence being read, ending it
  // first when they would not fit.
  void add(std::string_view text, std::size_t characters);
  void endSentence();

  ReadingFacts facts_;
  std::unordered_map<const Gloss*, std::int32_t> senseOfGloss_;
  std::vector<Sense> senses_;
  std::unordered_map<std::string, std::int32_t> rowOfLemma_;  // lemma, a tab, class
  std::vector<Row> rows_;
  std::string sentence_;
  std::size_t sentenceLength_ = 0;     // in characters
  std::vector<std::int32_t> waiting_;  // the rows whose first word is in it
};

}  // namespace gloss
