#include "translator/rules/rule_index.hpp"

#include <algorithm>
#include <string_view>

#include "translator/rules/procedures.hpp"

namespace translator {

namespace {

// The tags every word of the text starts with: the first value, found at once.
constexpr std::string_view wordTags = "x.........";

// A pattern character that fits only the very same letter: not a slot, not a wildcard.
bool literal(char c) { return c != '*' && (c < '1' || c > '4'); }

void add(RuleSet& set, int r) { set[static_cast<std::size_t>(r) / 64] |= std::uint64_t{1} << (r % 64); }

int addTagValue(RuleIndex& index, const ShortString<12>& tags) {
  const int known = tagValueOf(index, tags);
  if (known >= 0) return known;
  index.tagValues[index.tagCount] = tags;
  index.byTags[index.tagCount] = {};
  return index.tagCount++;
}

// Pattern positions before the first "*" meet the word positions of the
// same number, and those after the last "*" the positions as far from the
// end, whatever the wildcards take, because the word must be used up. A
// literal first or last character thus names the word's first or last letter.
void placeByLetters(const Rule& rule, int r, RuleIndex& index) {
  const std::string_view p = rule.pattern.view();
  const bool firstFixed = !p.empty() && literal(p.front());
  const bool lastFixed = !p.empty() && literal(p.back());
  for (int c = 0; c < 256; ++c) {
    if (!firstFixed || static_cast<unsigned char>(p.front()) == c) add(index.byFirst[c], r);
    if (!lastFixed || static_cast<unsigned char>(p.back()) == c) add(index.byLast[c], r);
  }
}

}  // namespace

RuleFacts ruleFacts(const Rule& rule) {
  const std::string_view p = rule.pattern.view();
  const std::string_view t = rule.template_.view();
  const int m = static_cast<int>(p.size());
  int stars = 0;
  int starAt = -1;
  bool onlyLiterals = true;
  for (int i = 0; i < m; ++i) {
    if (p[i] == '*') {
      ++stars;
      starAt = i;
    } else if (!literal(p[i])) {
      onlyLiterals = false;
    }
  }
  RuleFacts f;
  // Every pattern position but a "*" takes exactly one letter.
  f.minLength = static_cast<std::uint8_t>(m - stars);
  f.maxLength = static_cast<std::uint8_t>(stars == 0 ? m : 255);
  f.plainPattern = onlyLiterals && stars <= 1;
  f.starAt = static_cast<std::int8_t>(starAt);
  // Positions before the first "*" meet the word's positions of the same
  // number, those after the last "*" the ones as far from the end; the word's
  // outer letters are looked at by the sets already.
  const int firstStar = static_cast<int>(std::min(p.find('*'), p.size()));
  for (int i = 1; i < firstStar && f.anchorAt < 0; ++i) {
    if (literal(p[i])) {
      f.anchorAt = static_cast<std::int8_t>(i);
      f.anchor = p[i];
    }
  }
  const int lastStar = stars == 0 ? -1 : static_cast<int>(p.rfind('*'));
  for (int i = m - 2; i > lastStar && i >= firstStar && f.anchorAt < 0; --i) {
    if (literal(p[i])) {
      f.anchorAt = static_cast<std::int8_t>(m - 1 - i);
      f.anchorFromEnd = true;
      f.anchor = p[i];
    }
  }
  const auto star = t.find('*');
  f.templateStar = static_cast<std::int8_t>(star == std::string_view::npos ? -1 : static_cast<int>(star));
  f.templateSlots = f.templateStar < 0 && t.find('1') != std::string_view::npos;
  f.dotProcedure = rule.procedure.view() == ".";
  return f;
}

void buildRuleIndex(const RuleTable& t, RuleIndex& index) {
  index.tagCount = 0;
  index.byLength = {};
  index.byFirst = {};
  index.byLast = {};
  addTagValue(index, ShortString<12>(wordTags));
  for (int r = 1; r <= t.n_pravil; ++r) {
    const Rule& rule = t.rules[r];
    RuleFacts& f = index.facts[r];
    f = ruleFacts(rule);
    f.newTagsValue = static_cast<std::uint8_t>(addTagValue(index, rule.newTags));
    for (int n = f.minLength; n <= f.maxLength && n < static_cast<int>(index.byLength.size()); ++n)
      add(index.byLength[n], r);
    placeByLetters(rule, r, index);
  }
  for (int k = 0; k < index.tagCount; ++k) index.byTags[k] = rulesFittingTags(t, index.tagValues[k]);
  index.setWords = static_cast<std::size_t>(t.n_pravil) / 64 + 1;
  index.n_pravil = t.n_pravil;
  index.built = true;
}

int tagValueOf(const RuleIndex& index, const ShortString<12>& tags) {
  for (int k = 0; k < index.tagCount; ++k) {
    if (index.tagValues[k] == tags) return k;
  }
  return -1;
}

RuleSet rulesFittingTags(const RuleTable& t, const ShortString<12>& tags) {
  RuleSet set{};
  for (int r = 1; r <= t.n_pravil; ++r) {
    if (tagsFit(t.rules[r].condTags, tags)) add(set, r);
  }
  return set;
}

}  // namespace translator
