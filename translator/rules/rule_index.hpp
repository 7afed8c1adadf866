// The rule table sorted once for the engine: which rules a form can fit at
// all, by its tags, length and outer letters, and for each rule the shape of
// its pattern and template.
#pragma once

#include <algorithm>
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

inline constexpr int outerClasses = 32;

// The rules the engine can skip without a look, by what a form has: its
// tags, its length and its first two and last two letters. A form's tags are either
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
  // The letters a pattern names at a form's first two and last two places,
  // each a class of its own (up to 31 at each place; a letter past them, or
  // one that no pattern names there, is in class 0, with a form too short to
  // have the place). A pattern whose letter has no class of its own fits
  // every class there.
  std::array<std::array<std::uint8_t, 256>, 4> letterClass{};        // first, second, before last, last
  std::array<std::array<Set, outerClasses>, outerClasses> byHead{};  // first, second
  std::array<std::array<Set, outerClasses>, outerClasses> byTail{};  // before last, last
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
    if (sameTags(index.tagValues[k], tags)) return k;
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
  index.letterClass = {};
  index.byHead = {};
  index.byTail = {};
  std::array<int, 4> classes{};  // given at each place so far
  // Pattern positions before the first "*" meet the word positions of the
  // same number, and those after the last "*" the positions as far from the
  // end, whatever the wildcards take, because the word must be used up. A
  // literal character there names the word's letter; its class, or 0 when
  // the place has none left for it.
  auto classFor = [&](int place, char c) {
    std::uint8_t& k = index.letterClass[place][static_cast<unsigned char>(c)];
    if (k == 0 && classes[place] < outerClasses - 1) k = static_cast<std::uint8_t>(++classes[place]);
    return static_cast<int>(k);
  };
  std::array<std::array<int, 4>, C.rules + 1> named{};  // each rule's class at each place, 0 for any
  addTagValue(ShortString<12>(wordStartTags));          // the first value, found at once
  for (int r = 1; r <= t.n_pravil; ++r) {
    const Rule& rule = t.rules[r];
    const RuleFacts& f = index.facts[r] = ruleFacts(rule);
    index.newTagsValue[r] = static_cast<PositionFor<C.rules + 1>>(addTagValue(rule.newTags));
    for (int n = f.minLength; n <= f.maxLength && n < static_cast<int>(index.byLength.size()); ++n)
      add(index.byLength[n], r);
    const std::string_view p = rule.pattern.view();
    const std::size_t m = p.size();
    const std::size_t firstStar = std::min(p.find('*'), m);
    const std::size_t lastStar = p.rfind('*');  // npos when none
    auto fromEnd = [&](std::size_t i) { return lastStar == std::string_view::npos || i > lastStar; };
    if (m >= 1 && firstStar >= 1 && literalPatternChar(p[0])) named[r][0] = classFor(0, p[0]);
    if (m >= 2 && firstStar >= 2 && literalPatternChar(p[1])) named[r][1] = classFor(1, p[1]);
    if (m >= 2 && fromEnd(m - 2) && literalPatternChar(p[m - 2])) named[r][2] = classFor(2, p[m - 2]);
    if (m >= 1 && fromEnd(m - 1) && literalPatternChar(p[m - 1])) named[r][3] = classFor(3, p[m - 1]);
  }
  for (int r = 1; r <= t.n_pravil; ++r) {
    const auto& k = named[r];
    for (int a = 0; a < outerClasses; ++a) {
      for (int b = 0; b < outerClasses; ++b) {
        if ((k[0] == 0 || k[0] == a) && (k[1] == 0 || k[1] == b)) add(index.byHead[a][b], r);
        if ((k[2] == 0 || k[2] == a) && (k[3] == 0 || k[3] == b)) add(index.byTail[a][b], r);
      }
    }
  }
  for (int k = 0; k < index.tagCount; ++k) index.byTags[k] = rulesFittingTags(t, index.tagValues[k]);
  index.setWords = static_cast<std::size_t>(t.n_pravil) / 64 + 1;
}

// Of the rules in tagRules, those whose pattern may fit word: every rule
// outside it cannot.
template <Capacities C>
[[gnu::always_inline]] inline RuleSet<C> candidates(const RuleIndex<C>& index, const RuleSet<C>& tagRules,
                                                    const ShortString<25>& word) {
  RuleSet<C> c{};
  const std::size_t n = word.size();
  const auto& k = index.letterClass;
  // Past a short word's end, class 0.
  const int first = n >= 1 ? k[0][word.byte(0)] : 0;
  const int second = n >= 2 ? k[1][word.byte(1)] : 0;
  const int beforeLast = n >= 2 ? k[2][word.byte(n - 2)] : 0;
  const int last = n >= 1 ? k[3][word.byte(n - 1)] : 0;
  const RuleSet<C>& byLength = index.byLength[n];
  const RuleSet<C>& byHead = index.byHead[first][second];
  const RuleSet<C>& byTail = index.byTail[beforeLast][last];
  if (index.setWords <= 2) {
    // Up to 127 rules, as most rule files have.
    for (std::size_t i = 0; i < 2 && i < c.size(); ++i)
      c[i] = tagRules[i] & byLength[i] & byHead[i] & byTail[i];
  } else {
    for (std::size_t i = 0; i < index.setWords; ++i) c[i] = tagRules[i] & byLength[i] & byHead[i] & byTail[i];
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
