// The engine against a plain reading of the rules: every rule tried on every
// form in file order, the word match in general, the dictionary searched
// the described way. Whatever the indexes let the engine skip and however it
// derives a form, its report must be this one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "translator/dictionary/lookup.hpp"
#include "translator/rules/engine.hpp"
#include "translator/rules/test_apply.hpp"
#include "translator/rules/test_tables.hpp"

namespace translator {
namespace {

using testing::EntryText;
using testing::RuleText;

std::string lineText(const AnalysisLine& a) {
  return "line " + std::to_string(a.level) + " " + std::to_string(static_cast<int>(a.mark)) + " " +
         std::to_string(a.rule) + " " + a.form.word.str() + " " + a.form.tags.str() + " " +
         std::to_string(a.entry) + " " + std::string(a.translation);
}

std::string noticeText(const Notice& n) {
  return "notice " + std::to_string(static_cast<int>(n.kind)) + " " + std::string(n.procedure);
}

class EventLog final : public AnalysisEvents {
 public:
  void analysis(const AnalysisLine& a) override { events.push_back(lineText(a)); }
  void notice(const Notice& n) override { events.push_back(noticeText(n)); }
  std::vector<std::string> events;
};

// The analysis of a word as the rules read, with no index at all.
class Reference {
 public:
  Reference(const Dictionary& d, const RuleTable& t, bool everyForm) : d_(d), t_(t), everyForm_(everyForm) {}

  std::vector<std::string> word(const DictKey& key, std::vector<int>& hits, bool& unknown) {
    log_ = {};
    hits_.clear();
    forms_ = 0;
    depth_ = 0;
    guard_ = false;
    spent_ = false;
    unknown_ = false;
    analyze(key, 0);
    hits = hits_;
    unknown = unknown_;
    return log_.events;
  }

 private:
  // A rule on a form by the word match in general, whatever its shape.
  Derivation apply(const Rule& rule, const DictKey& key, DictKey& derived) {
    if (!tagsFit(rule.condTags, key.tags)) return Derivation::none;
    RuleFacts general = ruleFacts(rule);
    general.plainPattern = false;
    general.anchorAt = -1;
    general.quick = false;
    bool literal = false;
    const Derivation got = deriveByMatch(rule, general, key, derived, literal);
    if (got == Derivation::unknownProcedure) {
      log_.notice({NoticeKind::unknownProcedure, rule.procedure.view()});
      return got;
    }
    if (got == Derivation::none) return got;
    if (literal) log_.notice({NoticeKind::literalTemplate, {}});
    const bool same = sameWord(derived.word, key.word) && sameTags(derived.tags, key.tags);
    return same ? Derivation::none : Derivation::derived;
  }

  void guard() {
    if (!guard_) log_.notice({NoticeKind::analysisLimit, {}});
    guard_ = true;
  }

  void analyze(const DictKey& key, int viaRule) {
    if (forms_ >= maxFormsPerWord) {
      spent_ = true;
      guard();
      return;
    }
    ++forms_;
    ++depth_;
    const int p = findEntry(d_, key);
    const std::string_view translation = p == 0 ? std::string_view{} : d_.entries[p].translation.view();
    if (p == 0) {
      if (everyForm_) log_.analysis({depth_, Mark::notFound, viaRule, key, 0, {}});
    } else if (std::find(hits_.begin(), hits_.end(), p) != hits_.end()) {
      if (everyForm_) log_.analysis({depth_, Mark::foundAgain, viaRule, key, p, translation});
    } else if (hits_.size() < static_cast<std::size_t>(maxHits)) {
      log_.analysis({depth_, Mark::found, viaRule, key, p, translation});
      hits_.push_back(p);
    }
    if (depth_ >= maxAnalysisDepth) {
      for (int r = 1; r <= t_.n_pravil; ++r) {
        if (testing::wouldApply(t_.rules[r], key)) {
          guard();
          break;
        }
      }
    } else {
      for (int r = 1; r <= t_.n_pravil && !spent_ && !unknown_; ++r) {
        DictKey derived;
        const Derivation got = apply(t_.rules[r], key, derived);
        if (got == Derivation::unknownProcedure) unknown_ = true;
        if (got == Derivation::derived) analyze(derived, r);
      }
    }
    --depth_;
  }

  const Dictionary& d_;
  const RuleTable& t_;
  bool everyForm_;
  EventLog log_;
  std::vector<int> hits_;
  std::int32_t forms_ = 0;
  int depth_ = 0;
  bool guard_ = false;
  bool spent_ = false;
  bool unknown_ = false;
};

// The engine's report of a word and the reference's agree, with and without
// every form; gives the engine's events.
std::vector<std::string> agree(const Dictionary& d, const RuleTable& t, const Engine& shared,
                               const DictKey& key) {
  std::vector<std::string> plain;
  for (const bool everyForm : {false, true}) {
    const auto engine = std::make_unique<Engine>(shared);  // with its own per-word state
    EventLog log;
    const WordAnalysis a = engine->analyzeWord(key, everyForm, log);
    std::vector<int> hits;
    bool unknown = false;
    Reference reference(d, t, everyForm);
    const std::vector<std::string> want = reference.word(key, hits, unknown);
    EXPECT_EQ(log.events, want) << "word " << key.word.str() << " every form " << everyForm;
    EXPECT_EQ(std::vector<int>(a.hits.begin(), a.hits.begin() + a.hitCount), hits) << key.word.str();
    EXPECT_EQ(a.unknownProcedure, unknown) << key.word.str();
    if (!everyForm) plain = log.events;
  }
  return plain;
}

// The forms found, "word tags" each, in the order of the report.
std::vector<std::string> foundForms(const std::vector<std::string>& events) {
  std::vector<std::string> out;
  for (const std::string& e : events) {
    // "line LEVEL MARK RULE WORD TAGS ENTRY TRANSLATION"
    std::vector<std::string> f;
    std::size_t from = 0;
    for (int i = 0; i < 6; ++i) {
      const std::size_t to = e.find(' ', from);
      f.push_back(e.substr(from, to - from));
      from = to + 1;
    }
    if (f[0] == "line" && f[2] == "0") out.push_back(f[4] + " " + f[5]);
  }
  return out;
}

// Forms whose rule an index could leave out wrongly: letters the patterns
// name at a form's first two and last two places, words of every length the
// derivation treats its own way, letters that are pattern characters.
TEST(EngineAgainstReference, FormsAtTheEdgesOfTheIndexAndTheDerivation) {
  struct Case {
    std::string name;
    std::vector<RuleText> rules;
    std::vector<EntryText> entries;
    std::string word;
    std::vector<std::string> found;
  };
  std::vector<RuleText> manySeconds;  // more letters at the second place than it has classes for
  std::vector<EntryText> manySecondsEntries;
  for (int i = 0; i < 40; ++i) {
    const char second = static_cast<char>(0xC0 + i);
    manySeconds.push_back({"x", std::string("q") + second + "*", "n", "*"});
    if (i < 26) manySecondsEntries.push_back({std::string(1, static_cast<char>('a' + i)) + "z", 'n', "t"});
  }
  const std::string l16 = "abcdefghijklmnop";
  const std::vector<Case> cases = {
      {"two letters before the wildcard, the first alone fits",
       {{"x", "al*", "n", "*"}},
       {{"ab", 'n', "1"}, {"lb", 'n', "2"}},
       "aab",
       {}},
      {"two letters before the wildcard", {{"x", "al*", "n", "*"}}, {{"kb", 'n', "1"}}, "alkb", {"kb n"}},
      {"two letters after the wildcard, the last alone fits",
       {{"x", "*at", "n", "*A"}},
       {{"kA", 'n', "1"}},
       "kbt",
       {}},
      {"two letters after the wildcard", {{"x", "*at", "n", "*A"}}, {{"kA", 'n', "1"}}, "kat", {"kA n"}},
      {"letters on both sides of a wildcard in the middle",
       {{"x", "a*b", "n", "*"}},
       {{"kk", 'n', "1"}},
       "akkb",
       {"kk n"}},
      {"a slot first: any first letter", {{"x", "1l*", "n", "*"}}, {{"q", 'n', "1"}}, "zlq", {"q n"}},
      {"a slot before the last", {{"x", "*1t", "n", "*"}}, {{"k", 'n', "1"}}, "kzt", {"k n"}},
      {"no wildcard: the whole word", {{"x", "ab", "n", "ba"}}, {{"ba", 'n', "1"}}, "ab", {"ba n"}},
      {"one letter against a pattern of two", {{"x", "ab*", "n", "*"}}, {{"", 'n', "1"}}, "a", {}},
      {"second letters past their classes",
       manySeconds,
       manySecondsEntries,
       std::string("q") + static_cast<char>(0xC0 + 35) + "hz",
       {"hz n"}},
      {"eight letters in, seven out",
       {{"x", "a*", "n", "*"}},
       {{"bcdefgh", 'n', "1"}},
       "abcdefgh",
       {"bcdefgh n"}},
      {"eight letters in, nine out",
       {{"x", "a*", "n", "xy*z"}},
       {{"xybcdefghz", 'n', "1"}},
       "abcdefgh",
       {"xybcdefghz n"}},
      {"sixteen letters in",
       {{"x", "*p", "n", "q*"}},
       {{"q" + l16.substr(0, 15), 'n', "1"}},
       l16,
       {"q" + l16.substr(0, 15) + " n"}},
      {"seventeen letters in", {{"x", "*z", "n", "*"}}, {{l16, 'n', "1"}}, l16 + "z", {l16 + " n"}},
      {"a template past 25 letters is cut",
       {{"x", "*", "n", "abcdefgh*"}},
       {{("abcdefgh" + l16 + "q").substr(0, 25), 'n', "1"}},
       l16 + "qr",
       {("abcdefgh" + l16 + "q").substr(0, 25) + " n"}},
      // The pattern's "*" meets the word's as a letter, and the word is not used up.
      {"a wildcard in the word where the pattern has one",
       {{"x", "a*", "n", "*"}},
       {{"*b", 'n', "1"}},
       "a*b",
       {}},
      {"a digit in the word where the pattern has a slot",
       {{"x", "1*", "n", "1"}},
       {{"2", 'n', "1"}},
       "2b",
       {"2 n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = testing::dictionaryOf(c.entries);
    const auto t = testing::rulesOf(c.rules);
    const auto engine = std::make_unique<Engine>(*d, *t);
    EXPECT_EQ(foundForms(agree(*d, *t, *engine, testing::formOf(c.word))), c.found);
  }
}

// Random rule files, dictionaries and words: letters, slots and wildcards in
// patterns and templates, tags that chain the rules and fit them in many
// ways, words up to the longest a key holds.
TEST(EngineAgainstReference, RandomTablesAndWords) {
  std::mt19937 rng(1256);
  auto number = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto pick = [&](const std::string& from, int lo, int hi) {
    std::string s;
    for (int i = number(lo, hi); i > 0; --i)
      s += from[static_cast<std::size_t>(number(0, int(from.size()) - 1))];
    return s;
  };
  const std::string letters = "abl\xC7\xE1";
  for (int round = 0; round < 150; ++round) {
    std::vector<RuleText> rules;
    for (int r = number(0, 14); r > 0; --r) {
      RuleText rule;
      rule.cond = pick("xnv.", 1, 3);
      const int shape = number(0, 3);
      if (shape == 0) {
        rule.pattern = pick(letters, 0, 3) + "*";
      } else if (shape == 1) {
        rule.pattern = "*" + pick(letters, 0, 3);
      } else if (shape == 2) {
        rule.pattern = pick(letters, 0, 2) + "*" + pick(letters, 0, 2);
      } else {
        rule.pattern = pick(letters + "12*", 0, 5);
      }
      rule.newTags = pick("nv", 1, 1) + pick(".a", 0, 2);
      rule.tmpl =
          number(0, 3) == 0 ? pick(letters + "12*", 0, 4) : pick(letters, 0, 9) + "*" + pick(letters, 0, 9);
      rule.procedure = number(0, 40) == 0 ? "stem" : ".";
      rules.push_back(rule);
    }
    std::vector<EntryText> entries;
    for (int e = number(0, 30); e > 0; --e)
      entries.push_back({pick(letters, 0, 6), "nvx"[number(0, 2)], pick("tr", 1, 3)});
    const auto d = testing::dictionaryOf(entries);
    const auto t = testing::rulesOf(rules);
    const auto engine = std::make_unique<Engine>(*d, *t);
    for (int w = 0; w < 12; ++w) {
      const std::string word = pick(letters + (number(0, 5) == 0 ? "*1" : ""), 0, w < 8 ? 9 : 25);
      agree(*d, *t, *engine, testing::formOf(word));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace translator
