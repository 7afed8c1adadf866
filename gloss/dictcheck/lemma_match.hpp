// When a reading names the annotated lemma of a word: the comparison of
// examples/devset/GUIDELINE.md, in the working alphabet the code table
// writes words in, so that the alef forms are one letter as they are when a
// headword is looked up.
//
// An entry names the lemma when its class fits the annotated class and
// - its headword is the lemma;
// - the lemma is a relative or demonstrative (الذي, هذا, ذلك) and the
//   headword is any of its forms (التي, الذين, هذه, هؤلاء, تلك, ...);
// - the lemma is a one-letter preposition (ب, ل, ك) and the entry is that
//   preposition with or without a pronoun (the class p entry, لها, بنا);
// - it is a plural's entry: the data names the lemma as its singular, or,
//   where the data names none, its headword is the form's plural of the
//   lemma (pluralOfLemma).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gloss/data/word_classes.hpp"
#include "gloss/dictcheck/lemma_set.hpp"

namespace gloss {

// A word of the working alphabet, a byte a letter.
using CodedWord = std::string;

// An annotated word as the comparison reads it.
struct CodedAnnotation {
  std::string_view form;   // the word of the text as looked up
  std::string_view lemma;  // the annotated lemma
  WordClass wordClass = WordClass::noun;
};

// An entry a reading found.
struct EntryReading {
  std::string_view headword;
  char wordClass = 0;  // the dictionary's class letter
  // The singular a plural's entry names in the data, when it names one.
  std::optional<std::string_view> singular;
};

// Whether an entry of the dictionary's class can stand for a word of the
// annotated class: n for nouns, adjectives, names and numbers, t for the
// tens, v for verbs, p for the one-letter prepositions with a pronoun, and f,
// the function words, for any class, since where a function word and a noun
// or verb meet after the folding the dictionary holds both in the function
// word's line (أم "или / мать").
bool classFits(WordClass annotated, char entryClass);

class LemmaMapping {
 public:
  // code: a UTF-8 Arabic word in the working alphabet, as a word of the text
  // is coded; the mapping's own words are coded with it.
  explicit LemmaMapping(const std::function<CodedWord(std::string_view utf8)>& code);

  bool names(const CodedAnnotation& word, const EntryReading& entry) const;

  // The form is the entry's headword with only clitics, the article and a
  // pronoun around it; the headword has the lemma's root letters (both
  // without the long vowels, hamza, a final ة or ت and doubled letters); and it
  // is no other form of the lemma's own (otherFormOfLemma); and the form is
  // not the lemma itself with its clitics. number: the lemma is a number's.
  bool pluralOfLemma(std::string_view form, std::string_view lemma, std::string_view headword,
                     bool number) const;

  // The headword is a form of the lemma's own that is no plural: its
  // feminine (خاصة, أولى, كبرى, خضراء; of a number the form without ة: ثلاث),
  // its nisba (مالي), another case of it (أبو, ذي; of a dual or sound plural:
  // اثنين, اثني), or the lemma without its alef (مرأة).
  bool otherFormOfLemma(std::string_view lemma, std::string_view headword, bool number) const;

  // The headwords an entry may have to name the lemma without being a
  // plural's: the lemma, and all forms of a relative or demonstrative.
  std::vector<std::string_view> headwordsOf(std::string_view lemma) const;

 private:
  bool oneLetterPreposition(const CodedAnnotation& word, const EntryReading& entry) const;
  std::string rootLetters(std::string_view word) const;
  bool standsInForm(std::string_view form, std::string_view headword) const;

  std::vector<std::vector<CodedWord>> demonstratives_;  // each lemma first, then its other forms
  std::vector<CodedWord> prepositions_;                 // ب ل ك
  std::vector<CodedWord> pronouns_;                     // the attached pronouns
  std::vector<CodedWord> proclitics_;  // what may stand before a plural: وال, فبال, لل, ...
  std::vector<CodedWord> enclitics_;   // what may follow it: a pronoun, the alef of -an
  struct EndingSwap {
    CodedWord lemmaEnd, headwordEnd;
    bool dropAlef, numberOnly;
  };
  std::vector<EndingSwap> ownForms_;  // the forms of a lemma's own that are no plurals
  std::string weak_;                  // ا و ي ى ء
  char taMarbuta_ = 0;
  char teh_ = 0;
  char alef_ = 0;
};

// The headwords of a dictionary with their classes, for "is the lemma in the
// dictionary".
class HeadwordIndex {
 public:
  void add(std::string_view headword, char wordClass);
  bool has(std::string_view headword, char wordClass) const;
  // Some entry of a fitting class has one of the headwords that name the lemma.
  bool hasLemma(const LemmaMapping& mapping, std::string_view lemma, WordClass annotated) const;

 private:
  std::unordered_set<std::string> keys_;
  ClassSet classes_;
};

}  // namespace gloss
