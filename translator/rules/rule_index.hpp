// The rule table sorted once for the engine: which rules a form's tags can
// fit at all, and for each rule what a word needs before the word match is
// worth trying.
#pragma once

#include <cstdint>

#include "translator/state.hpp"

namespace translator {

// The rules whose tag condition fits one tags value, in rule order.
struct RuleList {
  const std::uint8_t* rules = nullptr;
  int count = 0;
};

// Works out the facts of every rule of t and the list of each tags value a
// form can have: the tags of a word of the text and the new tags of each rule.
void buildRuleIndex(const RuleTable& t, RuleIndex& index);

// The position of tags among index.tagValues, or -1.
int tagValueOf(const RuleIndex& index, const ShortString<12>& tags);

inline RuleList rulesFitting(const RuleIndex& index, int tagValue) {
  const int start = index.listStart[tagValue];
  return {index.fitting.data() + start, index.listStart[tagValue + 1] - start};
}

// False when the rule's pattern cannot fit word; true tells nothing yet.
inline bool mayFit(const RuleFacts& f, const ShortString<25>& word) {
  const std::size_t n = word.size();
  if (n < f.minLength || n > f.maxLength) return false;
  if (f.headAt >= 0 && word[static_cast<std::size_t>(f.headAt)] != f.head) return false;
  return f.tailAt < 0 || word[n - 1 - static_cast<std::size_t>(f.tailAt)] == f.tail;
}

}  // namespace translator
