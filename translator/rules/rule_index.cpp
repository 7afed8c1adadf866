#include "translator/rules/rule_index.hpp"

#include <string_view>

#include "translator/rules/procedures.hpp"

namespace translator {

namespace {

// The tags every word of the text starts with: the first value, found at once.
constexpr std::string_view wordTags = "x.........";

// A pattern character that fits only the very same letter: not a slot, not a wildcard.
bool literal(char c) { return c != '*' && (c < '1' || c > '4'); }

// Every pattern position before the first "*" meets the word position of
// the same number, and every one after the last "*" meets the word position
// as far from the end, whatever the wildcards take: each other pattern
// position takes exactly one letter, and the word must be used up. So a
// literal there names a letter the word must have, and the positions that
// are no wildcard name the shortest word.
RuleFacts factsOf(const Rule& rule) {
  const std::string_view p = rule.pattern.view();
  const int m = static_cast<int>(p.size());
  int stars = 0;
  int firstStar = m;
  int lastStar = -1;
  for (int i = 0; i < m; ++i) {
    if (p[i] != '*') continue;
    ++stars;
    if (firstStar == m) firstStar = i;
    lastStar = i;
  }
  RuleFacts f;
  f.minLength = static_cast<std::uint8_t>(m - stars);
  f.maxLength = static_cast<std::uint8_t>(stars == 0 ? m : 255);
  for (int i = 0; i < firstStar; ++i) {
    if (!literal(p[i])) continue;
    f.headAt = static_cast<std::int8_t>(i);
    f.head = p[i];
    break;
  }
  for (int i = m - 1; i > lastStar; --i) {
    if (!literal(p[i])) continue;
    f.tailAt = static_cast<std::int8_t>(m - 1 - i);
    f.tail = p[i];
    break;
  }
  return f;
}

int addTagValue(RuleIndex& index, const ShortString<12>& tags) {
  const int known = tagValueOf(index, tags);
  if (known >= 0) return known;
  index.tagValues[index.tagCount] = tags;
  return index.tagCount++;
}

}  // namespace

void buildRuleIndex(const RuleTable& t, RuleIndex& index) {
  index.tagCount = 0;
  addTagValue(index, ShortString<12>(wordTags));
  for (int r = 1; r <= t.n_pravil; ++r) {
    index.facts[r] = factsOf(t.rules[r]);
    index.facts[r].newTagsValue = static_cast<std::uint8_t>(addTagValue(index, t.rules[r].newTags));
  }
  int used = 0;
  for (int k = 0; k < index.tagCount; ++k) {
    index.listStart[k] = static_cast<std::uint16_t>(used);
    for (int r = 1; r <= t.n_pravil; ++r) {
      if (tagsFit(t.rules[r].condTags, index.tagValues[k]))
        index.fitting[used++] = static_cast<std::uint8_t>(r);
    }
  }
  index.listStart[index.tagCount] = static_cast<std::uint16_t>(used);
  index.n_pravil = t.n_pravil;
  index.built = true;
}

int tagValueOf(const RuleIndex& index, const ShortString<12>& tags) {
  for (int k = 0; k < index.tagCount; ++k) {
    if (index.tagValues[k] == tags) return k;
  }
  return -1;
}

}  // namespace translator
