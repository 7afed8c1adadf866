// Applying one rule to one word form: the tag condition, the word pattern
// with its letter slots and wildcard, the template, and the procedure.
#pragma once

#include <array>
#include <cstdint>

#include "translator/dictionary/table.hpp"
#include "translator/report.hpp"
#include "translator/rules/rule_table.hpp"

namespace translator {

// What a word match binds. Slot k (1 to 4) is letterSlots[k - 1]; "." is unbound.
struct Captures {
  std::array<char, 4> letterSlots{'.', '.', '.', '.'};
  ShortString<25> starText;
};

// Whether the tags fit the tag condition at positions 1 to 10. A condition
// position past the end of condTags accepts anything, like "."; a tag
// position past the end of tags fails every condition character but ".".
bool tagsFit(const ShortString<12>& condTags, const ShortString<12>& tags);

// Whether form fits the pattern key (word = pattern, tags = tag condition).
// On a tag mismatch the captures are left as they were; otherwise they are
// set afresh by the word match.
bool matchRule(const DictKey& patternKey, const DictKey& form, Captures& captures);

// A pattern character that fits only the very same letter: not a slot, not a wildcard.
inline bool literalPatternChar(char c) { return c != '*' && (c < '1' || c > '4'); }

// What is worked out once about a rule's pattern and template, so that the
// match and the derived word take the short way where they can.
struct RuleFacts {
  std::uint8_t minLength = 0;  // the shortest word the pattern can fit
  std::uint8_t maxLength = 0;  // the longest (255: a "*" takes any number)
  // The pattern is literal letters around at most one "*": the match is two
  // compares. starAt is where its "*" stands, or -1.
  bool plainPattern = false;
  std::int8_t starAt = -1;
  // Otherwise a literal letter the word must have, if the pattern has one
  // whose place does not depend on the wildcards: anchorAt from the start,
  // or from the end when anchorFromEnd; -1 for none.
  std::int8_t anchorAt = -1;
  bool anchorFromEnd = false;
  char anchor = 0;
  std::int8_t templateStar = -1;  // the template's first "*", or -1
  bool templateSlots = false;     // no "*" in the template, but a "1"
  bool dotProcedure = false;      // the one procedure carried out
};

RuleFacts ruleFacts(const Rule& rule);

enum class Derivation : std::uint8_t {
  none,              // the rule does not fit, or gives back the form itself
  derived,           // the rule derives a form
  unknownProcedure,  // the rule fits, and its procedure is not one the engine carries out
};

// Tries rule on key. When it fits and derives a form different from key,
// derived is set and the result is Derivation::derived. A literal template
// and an unknown procedure are reported as notices.
Derivation apply(const Rule& rule, const DictKey& key, DictKey& derived, Report& report);

// The steps of apply after the tag condition, for a key whose tags are known
// to fit the rule: the word match, the procedure and the derived form.
// derived is set for a fitting rule with the procedure "." even when it is
// key itself, which the caller checks; literal tells whether the template
// was taken as it stands, and the caller reports it.
Derivation deriveForm(const Rule& rule, const RuleFacts& facts, const DictKey& key, DictKey& derived,
                      bool& literal);

// Whether apply would derive a form from key with the rule, without
// reporting anything: a fitting rule with an unknown procedure counts as
// deriving one.
bool wouldApply(const Rule& rule, const DictKey& key);
bool wouldApplyToFittingTags(const Rule& rule, const RuleFacts& facts, const DictKey& key);

}  // namespace translator
