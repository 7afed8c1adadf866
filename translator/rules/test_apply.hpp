// For the tests of the rules: one rule tried on one form by itself, with the
// steps the engine takes inside a word's analysis (the tag condition, the
// word match, the procedure and the template, the refusal of the form
// itself, the notices), and the bare word match with what it binds.
#pragma once

#include <array>

#include "translator/dictionary/table.hpp"
#include "translator/rules/analysis_events.hpp"
#include "translator/rules/procedures.hpp"
#include "translator/rules/rule_table.hpp"

namespace translator::testing {

// What a word match binds. Slot k (1 to 4) is letterSlots[k - 1]; "." is unbound.
struct Captures {
  std::array<char, 4> letterSlots{'.', '.', '.', '.'};
  ShortString<25> starText;
};

// Whether form fits the pattern key (word = pattern, tags = tag condition).
// On a tag mismatch the captures are left as they were; otherwise they are
// set afresh by the word match.
inline bool matchRule(const DictKey& patternKey, const DictKey& form, Captures& captures) {
  if (!tagsFit(patternKey.tags, form.tags)) return false;
  Bound b;
  const bool matched = matchWord(patternKey.word, form.word, b);
  captures.letterSlots = b.slots;
  captures.starText = b.star;
  return matched;
}

// Tries rule on key. When it fits and derives a form different from key,
// derived is set and the result is Derivation::derived. A literal template
// and an unknown procedure are reported as notices.
inline Derivation apply(const Rule& rule, const DictKey& key, DictKey& derived, AnalysisEvents& report) {
  if (!tagsFit(rule.condTags, key.tags)) return Derivation::none;
  bool literal = false;
  const Derivation d = deriveForm(rule, ruleFacts(rule), key, derived, literal);
  if (d == Derivation::unknownProcedure) {
    report.notice({NoticeKind::unknownProcedure, rule.procedure.view()});
    return d;
  }
  if (d == Derivation::none) return d;
  if (literal) report.notice({NoticeKind::literalTemplate, {}});
  const bool same = sameWord(derived.word, key.word) && sameTags(derived.tags, key.tags);
  return same ? Derivation::none : Derivation::derived;
}

// Whether apply would derive a form from key with the rule, without
// reporting anything: a fitting rule with an unknown procedure counts as
// deriving one.
inline bool wouldApply(const Rule& rule, const DictKey& key) {
  return tagsFit(rule.condTags, key.tags) && wouldApplyToFittingTags(rule, ruleFacts(rule), key);
}

}  // namespace translator::testing
