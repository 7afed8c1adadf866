// The rule table sorted once for the engine: which rules a form can fit at
// all, by its tags, length and outer letters, and for each rule the shape of
// its pattern and template.
#pragma once

#include <bit>

#include "translator/state.hpp"

namespace translator {

// The shape of the rule's pattern and template and its procedure; the
// new tags' place is left to buildRuleIndex.
RuleFacts ruleFacts(const Rule& rule);

// Works out the facts of every rule of t and its place in the sets.
void buildRuleIndex(const RuleTable& t, RuleIndex& index);

// The position of tags among index.tagValues, or -1.
int tagValueOf(const RuleIndex& index, const ShortString<12>& tags);

// The rules whose tag condition tags fits, in any case.
RuleSet rulesFittingTags(const RuleTable& t, const ShortString<12>& tags);

// Of the rules in tagRules, those whose pattern may fit word: every rule
// outside it cannot.
inline RuleSet candidates(const RuleIndex& index, const RuleSet& tagRules, const ShortString<25>& word) {
  RuleSet c{};
  const RuleSet& byLength = index.byLength[word.size()];
  if (word.empty()) {
    for (std::size_t i = 0; i < index.setWords; ++i) c[i] = tagRules[i] & byLength[i];
    return c;
  }
  const RuleSet& byFirst = index.byFirst[word.byte(0)];
  const RuleSet& byLast = index.byLast[word.byte(word.size() - 1)];
  for (std::size_t i = 0; i < index.setWords; ++i) c[i] = tagRules[i] & byLength[i] & byFirst[i] & byLast[i];
  return c;
}

// Calls step(r) for each rule r of set in the order of the numbers, as long
// as step returns true.
template <typename Step>
void forEachRule(const RuleIndex& index, const RuleSet& set, Step step) {
  for (std::size_t w = 0; w < index.setWords; ++w) {
    for (std::uint64_t bits = set[w]; bits != 0; bits &= bits - 1) {
      if (!step(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))))) return;
    }
  }
}

}  // namespace translator
