// What the details of a word say of one of its readings in a reader's
// words: each part of the word with its sense ("ف — и; так, тогда",
// "قل — сказать", "ت — я/ты"), and the reading's class and form in Russian
// abbreviations ("глаг., прош. вр., 1 или 2 л. ед. ч.", "имя сущ., мн. ч.
// от دولة"), which the page's legend (readingLegend) spells out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/short_gloss.hpp"
#include "gloss/analysis/word_parts.hpp"
#include "gloss/data/entry_table.hpp"

namespace gloss {

// A reading as its details describe it.
struct DescribedReading {
  GlossedReading glossed;  // translation, class and headword, as the short gloss takes them
  PartOfSpeech pos = PartOfSpeech::none;
  char classLetter = 'n';
  std::string_view singular;  // the singular a plural's line names (sg=), or empty
};

struct PartSense {
  PartKind kind = PartKind::stem;
  std::string letters;  // as the text has them
  std::string sense;    // empty where the part adds nothing a reader needs told
  friend bool operator==(const PartSense&, const PartSense&) = default;
};

// Each part of the word, in text order, with its sense as this reading takes it.
std::vector<PartSense> partSenses(const std::vector<Part>& parts, const DescribedReading& reading);

// The class of the reading and the form of the word, in abbreviations.
std::string classAndForm(const std::vector<Part>& parts, const DescribedReading& reading);

// The abbreviations of classAndForm and partSenses, each with its meaning.
struct Abbreviation {
  std::string_view shortForm, meaning;
};
const std::vector<Abbreviation>& readingLegend();

}  // namespace gloss
