// The rule table sorted once for the engine: which rules a form can fit at
// all, by its tags, length and outer letters, and for each rule the shape of
// its pattern and template.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "translator/dictionary/table.hpp"
#include "translator/rules/procedures.hpp"
#include "translator/rules/rule_table.hpp"

namespace translator {

// A set of rule numbers, bit r for rule r.
template <Capacities C>
using RuleSet = std::array<std::uint64_t, static_cast<std::size_t>(C.rules + 64) / 64>;

// The rules the engine can skip without a look, by what a form has: its
// tags, its length and its first and last letters. A form's tags are either
// the tags a word starts with or the new tags of the rule that derived it,
// so one set per distinct value holds every rule whose tag condition a form
// fits. The rules a form may fit are the intersection of its four sets, and
// they are tried in the order of their numbers.
template <Capacities C>
struct RuleIndex {
  using Set = RuleSet<C>;
  std::size_t setWords = 1;  // the words of a Set that can hold a rule of the table
  std::array<RuleFacts, C.rules + 1> facts{};
  int tagCount = 0;
  std::array<ShortString<12>, C.rules + 1> tagValues{};
  // The place among tagValues of each rule's new tags.
  std::array<PositionFor<C.rules + 1>, C.rules + 1> newTagsValue{};
  std::array<Set, C.rules + 1> byTags{};
  std::array<Set, 26> byLength{};  // 0 to 25 letters
  std::array<Set, 256> byFirst{};
  std::array<Set, 256> byLast{};
};

namespace rule_index_detail {

template <typename Set>
void add(Set& set, int r) {
  set[static_cast<std::size_t>(r) / 64] |= std::uint64_t{1} << (r % 64);
}

}  // namespace rule_index_detail

// The position of tags among index.tagValues, or -1.
template <Capacities C>
int tagValueOf(const RuleIndex<C>& index, const ShortString<12>& tags) {
  for (int k = 0; k < index.tagCount; ++k) {
    if (index.tagValues[k] == tags) return k;
  }
  return -1;
}

// The rules whose tag condition tags fits, in any case.
template <Capacities C>
RuleSet<C> rulesFittingTags(const BasicRuleTable<C>& t, const ShortString<12>& tags) {
  RuleSet<C> set{};
  for (int r = 1; r <= t.n_pravil; ++r) {
    if (tagsFit(t.rules[r].condTags, tags)) rule_index_detail::add(set, r);
  }
  return set;
}

// Works out the facts of every rule of t and its place in the sets.
template <Capacities C>
void buildRuleIndex(const BasicRuleTable<C>& t, RuleIndex<C>& index) {
  using namespace rule_index_detail;
  auto addTagValue = [&index](const ShortString<12>& tags) {
    const int known = tagValueOf(index, tags);
    if (known >= 0) return known;
    index.tagValues[index.tagCount] = tags;
    index.byTags[index.tagCount] = {};
    return index.tagCount++;
  };
  index.tagCount = 0;
  index.byLength = {};
  index.byFirst = {};
  index.byLast = {};
  addTagValue(ShortString<12>(wordStartTags));  // the first value, found at once
  for (int r = 1; r <= t.n_pravil; ++r) {
    const Rule& rule = t.rules[r];
    const RuleFacts& f = index.facts[r] = ruleFacts(rule);
    index.newTagsValue[r] = static_cast<PositionFor<C.rules + 1>>(addTagValue(rule.newTags));
    for (int n = f.minLength; n <= f.maxLength && n < static_cast<int>(index.byLength.size()); ++n)
      add(index.byLength[n], r);
    // Pattern positions before the first "*" meet the word positions of the
    // same number, and those after the last "*" the positions as far from the
    // end, whatever the wildcards take, because the word must be used up. A
    // literal first or last character thus names the word's first or last letter.
    const std::string_view p = rule.pattern.view();
    const bool firstFixed = !p.empty() && literalPatternChar(p.front());
    const bool lastFixed = !p.empty() && literalPatternChar(p.back());
    for (int c = 0; c < 256; ++c) {
      if (!firstFixed || static_cast<unsigned char>(p.front()) == c) add(index.byFirst[c], r);
      if (!lastFixed || static_cast<unsigned char>(p.back()) == c) add(index.byLast[c], r);
    }
  }
  for (int k = 0; k < index.tagCount; ++k) index.byTags[k] = rulesFittingTags(t, index.tagValues[k]);
  index.setWords = static_cast<std::size_t>(t.n_pravil) / 64 + 1;
}

// Of the rules in tagRules, those whose pattern may fit word: every rule
// outside it cannot.
template <Capacities C>
RuleSet<C> candidates(const RuleIndex<C>& index, const RuleSet<C>& tagRules, const ShortString<25>& word) {
  RuleSet<C> c{};
  const RuleSet<C>& byLength = index.byLength[word.size()];
  if (word.empty()) {
    for (std::size_t i = 0; i < index.setWords; ++i) c[i] = tagRules[i] & byLength[i];
    return c;
  }
  const RuleSet<C>& byFirst = index.byFirst[word.byte(0)];
  const RuleSet<C>& byLast = index.byLast[word.byte(word.size() - 1)];
  if constexpr (std::tuple_size_v<RuleSet<C>> <= 4) {
    // Few words: all of them, unrolled, cost less than a loop that stops early.
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = tagRules[i] & byLength[i] & byFirst[i] & byLast[i];
  } else {
    for (std::size_t i = 0; i < index.setWords; ++i)
      c[i] = tagRules[i] & byLength[i] & byFirst[i] & byLast[i];
  }
  return c;
}

// Calls step(r) for each rule r of set in the order of the numbers, as long
// as step returns true. It is the engine's inner loop: declared inline, so
// that the compiler puts it and its step in place even where the step is large.
template <Capacities C, typename Step>
inline void forEachRule(const RuleIndex<C>& index, const RuleSet<C>& set, Step step) {
  for (std::size_t w = 0; w < index.setWords; ++w) {
    for (std::uint64_t bits = set[w]; bits != 0; bits &= bits - 1) {
      if (!step(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))))) return;
    }
  }
}

extern template void buildRuleIndex(const RuleTable&, RuleIndex<described>&);
extern template RuleSet<described> rulesFittingTags(const RuleTable&, const ShortString<12>&);
extern template int tagValueOf(const RuleIndex<described>&, const ShortString<12>&);

}  // namespace translator
