// The rule table sorted once for the engine: which rules a form can fit at
// all, by its tags, length and outer letters, and for each rule the shape of
// its pattern and template.
#pragma once

#include "translator/state.hpp"

namespace translator {

// Works out the facts of every rule of t and its place in the sets.
void buildRuleIndex(const RuleTable& t, RuleIndex& index);

// The position of tags among index.tagValues, or -1.
int tagValueOf(const RuleIndex& index, const ShortString<12>& tags);

// The rules whose tag condition tags fits, in any case.
RuleSet rulesFittingTags(const RuleTable& t, const ShortString<12>& tags);

// Of the rules in tagRules, those whose pattern may fit word: every rule
// outside it cannot.
inline RuleSet candidates(const RuleIndex& index, const RuleSet& tagRules, const ShortString<25>& word) {
  RuleSet c = tagRules;
  const RuleSet& byLength = index.byLength[word.size()];
  for (std::size_t i = 0; i < c.size(); ++i) c[i] &= byLength[i];
  if (word.empty()) return c;
  const RuleSet& byFirst = index.byFirst[word.byte(0)];
  const RuleSet& byLast = index.byLast[word.byte(word.size() - 1)];
  for (std::size_t i = 0; i < c.size(); ++i) c[i] &= byFirst[i] & byLast[i];
  return c;
}

}  // namespace translator
