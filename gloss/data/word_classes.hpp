// The class letters a dictionary may use: those the rules give a form, since
// an entry of any other class is never looked up; and what a reading's class
// letter and pos column make it for a reader.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "gloss/data/entry_table.hpp"
#include "translator/rules/rule_table.hpp"

namespace gloss {

using ClassSet = std::bitset<256>;

// The first letters of the rules' new tags.
template <translator::Capacities C>
ClassSet classesGivenBy(const translator::BasicRuleTable<C>& t) {
  ClassSet s;
  for (int r = 1; r <= t.n_pravil; ++r) {
    if (!t.rules[r].newTags.empty()) s.set(t.rules[r].newTags.byte(0));
  }
  return s;
}

// Every printable ASCII character but the blank: for a dictionary read
// without its rules.
inline ClassSet anyClass() {
  ClassSet s;
  for (int c = 33; c < 127; ++c) s.set(static_cast<std::size_t>(c));
  return s;
}

// The letters of s, in byte order ("fnpv").
inline std::string classLetters(const ClassSet& s) {
  std::string out;
  for (std::size_t c = 0; c < s.size(); ++c) {
    if (s.test(c)) out.push_back(static_cast<char>(c));
  }
  return out;
}

// What a reading is to a reader, as the table of words shows it.
enum class ReadingClass : std::uint8_t { noun, verb, adjective, particle, pronoun, number, name };

// The reading class of an entry: its pos column where it has one, else its
// class letter (v a verb, t a ten, f and p the function words and the
// one-letter prepositions; n and any other letter a noun).
inline ReadingClass readingClassOf(char classLetter, PartOfSpeech pos) {
  switch (pos) {
    case PartOfSpeech::noun:
    case PartOfSpeech::masdar:
      return ReadingClass::noun;
    case PartOfSpeech::adjective:
    case PartOfSpeech::participle:
      return ReadingClass::adjective;
    case PartOfSpeech::number:
      return ReadingClass::number;
    case PartOfSpeech::name:
      return ReadingClass::name;
    case PartOfSpeech::verb:
      return ReadingClass::verb;
    case PartOfSpeech::pronoun:
      return ReadingClass::pronoun;
    case PartOfSpeech::particle:
    case PartOfSpeech::preposition:
    case PartOfSpeech::conjunction:
    case PartOfSpeech::adverb:
    case PartOfSpeech::interjection:
      return ReadingClass::particle;
    case PartOfSpeech::none:
      break;
  }
  switch (classLetter) {
    case 'v':
      return ReadingClass::verb;
    case 't':
      return ReadingClass::number;
    case 'f':
    case 'p':
      return ReadingClass::particle;
    default:
      return ReadingClass::noun;
  }
}

inline std::string_view readingClassName(ReadingClass c) {
  switch (c) {
    case ReadingClass::noun:
      return "noun";
    case ReadingClass::verb:
      return "verb";
    case ReadingClass::adjective:
      return "adjective";
    case ReadingClass::particle:
      return "particle";
    case ReadingClass::pronoun:
      return "pronoun";
    case ReadingClass::number:
      return "number";
    case ReadingClass::name:
      return "name";
  }
  return "noun";
}

}  // namespace gloss
