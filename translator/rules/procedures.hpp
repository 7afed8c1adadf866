// Applying one rule to one word form: the tag condition, the word pattern
// with its letter slots and wildcard, the template, and the procedure.
#pragma once

#include <array>
#include <string_view>

#include "translator/state.hpp"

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

// Tries rule r (1-based) on key. When it fits and derives a form different
// from key, derived is set and the result is true. A fitting rule whose
// procedure is not "." writes its message, closes the page and the input and
// stops the run.
bool apply(TranslatorState& s, int r, const DictKey& key, DictKey& derived);

// The warning for a template with neither "*" nor the digit 1, each time
// such a rule is applied.
inline constexpr std::string_view literalTemplateLine = "podozr. prawilo !!!";

// The steps of apply after the tag condition, for a key whose tags are known
// to fit rule r, with the rule's facts at hand: the word match, the
// procedure (an unknown one stops the run) and the derived form. True when
// the rule fits key; literal tells whether the template was taken as it
// stands, and the caller writes the warning. Whether the derived form differs
// from key is left to the caller too.
bool deriveForm(TranslatorState& s, int r, const RuleFacts& facts, const DictKey& key, DictKey& derived,
                bool& literal);

// Whether apply would derive a form from key with rule r, without writing
// anything or stopping: a fitting rule with an unknown procedure counts as
// deriving one.
bool wouldApply(const RuleTable& rules, int r, const DictKey& key);
bool wouldApplyToFittingTags(const RuleTable& rules, int r, const RuleFacts& facts, const DictKey& key);

}  // namespace translator
