/*
 * Answers questions about one reading of an analysed word by combining the loaded tables with a
 * form line of the analysis. headword settles the spelling by dictionary format, and lemma and
 * shortGloss build on it. shortGloss also takes the word already cut, so parts has to run first.
 */
#include "gloss/page/reading_facts.hpp"

#include "gloss/analysis/short_gloss.hpp"

namespace gloss {

// tables is kept by reference, so it must outlive this object.
ReadingFacts::ReadingFacts(const Tables& tables, GlossText glossText)
    : tables_(tables), rules_(tables), glossText_(std::move(glossText)), letters_(tables.codeTable) {}

std::string ReadingFacts::headword(const FormLine& line, const Gloss& reading) const {
  if (tables_.format == DictFormat::readable) return reading.headword;
  return letters_.word(tables_.dictionary.entries[line.entry].key.word.view());
}

std::string ReadingFacts::lemma(const FormLine& line, const Gloss& reading) const {
  if (!reading.columns.sg.empty()) return reading.columns.sg;
  return headword(line, reading);
}

ReadingClass ReadingFacts::readingClass(const FormLine& line, const Gloss& reading) const {
  // Indexing an empty view is undefined, hence the '\0' for an entry without tags.
  const std::string_view tags = tables_.dictionary.entries[line.entry].key.tags.view();
  return readingClassOf(tags.empty() ? '\0' : tags[0], reading.columns.pos);
}

std::vector<Part> ReadingFacts::parts(std::string_view word, const WordResult& result,
                                      const FormLine& line) const {
  return partsOf(word, result.chainOf(line), rules_);
}

std::string ReadingFacts::shortGloss(const std::vector<Part>& parts, const FormLine& line) const {
  if (line.readings == nullptr) return {};
  return shortGloss(parts, line, *line.readings);
}

std::string ReadingFacts::shortGloss(const std::vector<Part>& parts, const FormLine& line,
                                     const Gloss& reading) const {
  const std::string text = translation(reading);
  const std::string head = headword(line, reading);
  // The qualifier is needed: inside the class the member overloads hide the free function.
  return gloss::shortGloss(parts, {text, readingClass(line, reading), head});
}

}  // namespace gloss
