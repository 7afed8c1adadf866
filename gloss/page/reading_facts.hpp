// What the page and the table of words say of a reading: its lemma, its
// class, its translation as Russian text, and the short gloss a word gets
// from its first reading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/rule_cuts.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/analysis/word_parts.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/word_classes.hpp"
#include "gloss/page/entry_glosses.hpp"
#include "gloss/page/stem_letters.hpp"

namespace gloss {

class ReadingFacts {
 public:
  ReadingFacts(const Tables& tables, GlossText glossText);

  // The headword of reading (one of the lines of line's entry) in Arabic
  // letters: a plural's singular where the line links them with sg=; for a
  // dictionary in the format of slovarh.txt, the entry's letters as the
  // code table folds them.
  std::string lemma(const FormLine& line, const Gloss& reading) const;
  ReadingClass readingClass(const FormLine& line, const Gloss& reading) const;
  // The reading's whole translation as the page shows it: valid UTF-8.
  std::string translation(const Gloss& reading) const { return glossText_(reading.translation); }
  // The word (as the engine analysed it) cut as line's chain of rules cuts it.
  std::vector<Part> parts(std::string_view word, const WordResult& result, const FormLine& line) const;
  // The short gloss (short_gloss.hpp) of a word cut into parts by its
  // reading line.
  std::string shortGloss(const std::vector<Part>& parts, const FormLine& line) const;
  // ... by one of the lines of line's entry, its first or a homograph.
  std::string shortGloss(const std::vector<Part>& parts, const FormLine& line, const Gloss& reading) const;

 private:
  std::string headword(const FormLine& line, const Gloss& reading) const;

  const Tables& tables_;
  RuleCuts rules_;
  GlossText glossText_;
  StemLetters letters_;
};

}  // namespace gloss
