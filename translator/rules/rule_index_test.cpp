/*
 * Checks the rule index against slower, simpler ways to the same answer. The first test pins down
 * the shape that ruleFacts reads from a pattern and template. The second builds random tables and
 * forms, then holds the tag sets to tagsFit, the candidates to matchRule, and the words from
 * deriveForm to those put together by built.
 */
#include "translator/rules/rule_index.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "translator/rules/procedures.hpp"
#include "translator/rules/test_apply.hpp"

namespace translator {
namespace {

using testing::Captures;
using testing::matchRule;

using Set = RuleSet<described>;

// Rule 70, for example, is bit 6 of word 1.
bool has(const Set& set, int r) { return (set[r / 64] >> (r % 64) & 1) != 0; }

DictKey key(const std::string& word, const std::string& tags) {
  DictKey k;
  k.word = word;
  k.tags = tags;
  return k;
}

// The template applied to what matchRule bound, as the notation reads.
std::string built(const std::string& tmpl, const Captures& c) {
  // A star is looked for first, so digits beside it are copied as they stand: "x*y" with the star
  // bound to "ab" gives "xaby".
  if (const auto star = tmpl.find('*'); star != std::string::npos)
    return (tmpl.substr(0, star) + c.starText.str() + tmpl.substr(star + 1)).substr(0, 25);
  // Without a "1" the template is plain text, so "2" alone yields "2". With one, the digits 1 to 4
  // stand for bound letters: "21" gives the second slot's letter, then the first's.
  if (tmpl.find('1') == std::string::npos) return tmpl;
  std::string out;
  for (const char ch : tmpl) out += ch >= '1' && ch <= '4' ? c.letterSlots[ch - '1'] : ch;
  return out.substr(0, 25);
}

TEST(RuleFacts, ShapesOfPatternsAndTemplates) {
  struct Case {
    std::string pattern, tmpl;
    int minLength, maxLength;
    bool plain;
    int starAt, templateStar;
    bool templateSlots;
  };
  // Each character but "*" takes one letter, so "*ab" needs at least 2. A star lifts the upper
  // limit to 255; without one both limits equal the pattern's length, 3 for "abc".
  const std::vector<Case> cases = {
      {"*ab", "*", 2, 255, true, 0, 0, false},
      {"ab*", "x*y", 2, 255, true, 2, 1, false},
      {"abc", "21", 3, 3, true, -1, -1, true},
      {"1*", "1*", 1, 255, false, 1, 1, false},    // a slot: not plain
      {"a**", "ab", 1, 255, false, 2, -1, false},  // two wildcards: not plain
      {"5.9", "2", 3, 3, true, -1, -1, false},     // digits past 4 and dots are letters
      {"", "*", 0, 0, true, -1, 0, false},
  };
  for (const auto& c : cases) {
    Rule r;
    r.pattern = c.pattern;
    r.template_ = c.tmpl;
    r.procedure = ".";
    const RuleFacts f = ruleFacts(r);
    EXPECT_EQ(f.minLength, c.minLength) << c.pattern;
    EXPECT_EQ(f.maxLength, c.maxLength) << c.pattern;
    EXPECT_EQ(f.plainPattern, c.plain) << c.pattern;
    // For a pattern that is not plain, starAt is left unchecked.
    if (c.plain) {
      EXPECT_EQ(f.starAt, c.starAt) << c.pattern;
    }
    EXPECT_EQ(f.templateStar, c.templateStar) << c.tmpl;
    EXPECT_EQ(f.templateSlots, c.templateSlots) << c.tmpl;
    EXPECT_TRUE(f.dotProcedure);
  }
}

// On random rules and forms: a rule left out of a form's candidates never
// fits it, the sets by tags are exactly the rules whose condition fits, and
// the derivation through the facts gives what matchRule and the template give.
TEST(RuleIndex, NeverLeavesOutAFittingRule) {
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 rng(2024);
  // The length may be 0, so empty patterns, tags and words are tried too.
  auto pick = [&](const std::string& from, int maxLen) {
    std::string s;
    const int len = std::uniform_int_distribution<int>(0, maxLen)(rng);
    for (int i = 0; i < len; ++i) s += from[std::uniform_int_distribution<int>(0, int(from.size()) - 1)(rng)];
    return s;
  };
  for (int round = 0; round < 200; ++round) {
    auto table = std::make_unique<RuleTable>();
    RuleTable& t = *table;
    t.n_pravil = std::uniform_int_distribution<int>(0, maxRules)(rng);
    for (int r = 1; r <= t.n_pravil; ++r) {
      Rule& rule = t.rules[r];
      rule.condTags = pick("x.a", 11);
      rule.pattern = pick("ab*1.2", 6);
      rule.newTags = pick("xa.", 3);
      rule.template_ = pick("ab*12", 4);
      rule.procedure = ".";
    }
    auto index = std::make_unique<RuleIndex<described>>();
    buildRuleIndex(t, *index);
    // A derived form's tags are its rule's new tags: their set is every rule
    // whose condition they fit.
    for (int r = 1; r <= t.n_pravil; ++r) {
      const ShortString<12>& tags = t.rules[r].newTags;
      // Rules with equal new tags share one place among the tag values, and the lookup must find
      // that same place for each of them.
      ASSERT_EQ(tagValueOf(*index, tags), index->newTagsValue[r]);
      ASSERT_EQ(index->byTags[index->newTagsValue[r]], rulesFittingTags(t, tags));
    }
    ASSERT_EQ(index->byTags[tagValueOf(*index, ShortString<12>(wordStartTags))],
              rulesFittingTags(t, ShortString<12>(wordStartTags)));
    // With every bit set, the tags rule nothing out, and candidates narrows by length and outer
    // letters alone.
    Set all;
    all.fill(~std::uint64_t{0});
    for (int q = 0; q < 40; ++q) {
      const DictKey form = key(pick("ab*1.", 7), pick("xa.", 12));
      const Set byTags = rulesFittingTags(t, form.tags);
      const Set maybe = candidates(*index, all, form.word);
      for (int r = 1; r <= t.n_pravil; ++r) {
        const Rule& rule = t.rules[r];
        ASSERT_EQ(has(byTags, r), tagsFit(rule.condTags, form.tags));
        Captures c;
        const bool fits = matchRule(key(rule.pattern.str(), ""), form, c);
        // The check runs one way only, since a candidate need not fit: "a*b*a" stays a candidate
        // for "aaaa" by its length and outer letters, though the word has no "b".
        if (fits) {
          ASSERT_TRUE(has(maybe, r)) << rule.pattern.str() << " / " << form.word.str();
        }
        DictKey derived;
        bool literal = false;
        // Tags play no part here: deriveForm must agree with the pattern match even where the
        // rule's tag condition fails.
        ASSERT_EQ(deriveForm(rule, index->facts[r], form, derived, literal) == Derivation::derived, fits)
            << rule.pattern.str() << " / " << form.word.str();
        if (!fits) continue;
        EXPECT_EQ(derived.word.str(), built(rule.template_.str(), c))
            << rule.pattern.str() << " " << form.word.str();
        EXPECT_EQ(derived.tags, rule.newTags);
        // A template with neither "*" nor "1" gives the same word whatever the form was.
        EXPECT_EQ(literal, rule.template_.view().find_first_of("*1") == std::string_view::npos);
      }
    }
  }
}

}  // namespace
}  // namespace translator
