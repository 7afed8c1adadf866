#include "translator/rules/analysis_cache.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "translator/rules/test_tables.hpp"

namespace translator {
namespace {

using testing::EntryText;
using testing::RuleText;

// Every event as a line of text, in its order.
class EventLog final : public AnalysisEvents {
 public:
  void analysis(const AnalysisLine& a) override {
    events.push_back("line " + std::to_string(a.level) + " " + std::to_string(static_cast<int>(a.mark)) +
                     " " + std::to_string(a.rule) + " " + a.form.word.str() + " " + a.form.tags.str() + " " +
                     std::to_string(a.entry) + " " + std::string(a.translation));
  }
  void notice(const Notice& n) override {
    events.push_back("notice " + std::to_string(static_cast<int>(n.kind)) + " " + std::string(n.procedure));
  }

  std::vector<std::string> events;
};

// What one analysis of a word reported and left.
struct Outcome {
  std::vector<std::string> events;
  std::vector<int> hits;
  bool unknownProcedure;
  bool operator==(const Outcome&) const = default;
};

// The cache around an engine, and a second engine without one to tell what
// a fresh analysis gives.
struct Cached {
  Cached(std::vector<EntryText> entries, const std::vector<RuleText>& rules)
      : dictionary(testing::dictionaryOf(std::move(entries))),
        ruleTable(testing::rulesOf(rules)),
        engine(std::make_unique<Engine>(*dictionary, *ruleTable)),
        fresh(std::make_unique<Engine>(*dictionary, *ruleTable)) {}

  Outcome word(const std::string& w, bool everyForm = false,
               const std::string& tags = std::string(wordStartTags)) {
    const DictKey key = testing::formOf(w, tags);
    EventLog log;
    const WordAnalysis a = cache->analyze(key, everyForm, log, [&](AnalysisEvents& r) {
      ++analyses;
      return engine->analyzeWord(key, everyForm, r);
    });
    return {log.events, {a.hits.begin(), a.hits.begin() + a.hitCount}, a.unknownProcedure};
  }

  Outcome freshWord(const std::string& w, bool everyForm = false,
                    const std::string& tags = std::string(wordStartTags)) {
    EventLog log;
    const WordAnalysis a = fresh->analyzeWord(testing::formOf(w, tags), everyForm, log);
    return {log.events, {a.hits.begin(), a.hits.begin() + a.hitCount}, a.unknownProcedure};
  }

  std::unique_ptr<Dictionary> dictionary;
  std::unique_ptr<RuleTable> ruleTable;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Engine> fresh;
  std::unique_ptr<AnalysisCache> cache = std::make_unique<AnalysisCache>();
  int analyses = 0;
};

TEST(AnalysisCache, AWordComingBackReportsAndLeavesWhatItsAnalysisDid) {
  struct Case {
    std::string name;
    std::vector<EntryText> entries;
    std::vector<RuleText> rules;
    bool everyForm;
    std::string word;
    bool playedBack;  // short enough that the second time needs no analysis
  };
  const std::vector<RuleText> cycle = {{"x", "*", "y", "*"}, {"y", "*", "x", "*"}};
  std::vector<RuleText> eleven;
  std::vector<EntryText> elevenEntries;
  for (char c = 'b'; c < 'b' + 11; ++c) {
    eleven.push_back({"x", "*", std::string(1, c), "*"});
    elevenEntries.push_back({"w", c, std::string(1, c)});
  }
  const std::vector<Case> cases = {
      {"a hit", {{"ab", 'n', "AB"}}, {{"x", "*s", "n", "*"}}, false, "abs", true},
      {"no hit", {{"ab", 'n', "AB"}}, {{"x", "*s", "n", "*"}}, false, "qq", true},
      {"warnings between the lines",
       {{"ab", 'n', "AB"}, {"zz", 'v', "ZZ"}},
       {{"x", "*s", "n", "*"}, {"n", "*", "v", "zz"}, {"x", "*", "y", "zz"}},
       false,
       "abs",
       true},
      {"the depth guard", {{"a", 'y', "A"}}, cycle, false, "a", true},
      {"an eleventh entry", elevenEntries, eleven, false, "w", false},
      {"every form, few of them", {{"ab", 'n', "AB"}}, {{"x", "*s", "n", "*"}}, true, "abs", true},
      {"every form, 64 levels of them", {{"a", 'y', "A"}}, cycle, true, "a", false},
      {"an unknown procedure", {{"ab", 'n', "AB"}}, {{"x", "*s", "n", "*", "stem"}}, false, "abs", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cached run(c.entries, c.rules);
    const Outcome want = run.freshWord(c.word, c.everyForm);
    EXPECT_EQ(run.word(c.word, c.everyForm), want);
    EXPECT_EQ(run.word(c.word, c.everyForm), want);
    if (c.playedBack) {
      EXPECT_EQ(run.analyses, 1);
    }
  }
}

// Far more words than the cache has room for, coming back in another order:
// each time what a fresh analysis gives, however the words pushed one
// another out.
TEST(AnalysisCache, ManyWordsComingBackInTurns) {
  std::vector<EntryText> entries;
  std::vector<std::string> words;
  for (int i = 0; i < 3 * cachedWords; ++i) {
    std::string stem;
    for (int v = i; v != 0 || stem.empty(); v /= 26) stem += static_cast<char>('a' + v % 26);
    words.push_back(stem + "s");
    if (i % 3 == 0 && entries.size() < static_cast<std::size_t>(maxDictEntries))
      entries.push_back({stem, 'n', "t" + stem});
  }
  Cached run(entries, {{"x", "*s", "n", "*"}, {"x", "1*", "v", "*"}});
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t k = 0; k < words.size(); ++k) {
      // pass 0 in order, then backwards, then every word twice running
      const std::string& w = words[pass == 1 ? words.size() - 1 - k : k];
      const Outcome want = run.freshWord(w);
      ASSERT_EQ(run.word(w), want) << w << " pass " << pass;
      if (pass == 2) {
        ASSERT_EQ(run.word(w), want) << w;
      }
    }
  }
  // the second of each pair is the word just analysed
  EXPECT_LE(run.analyses, 3 * static_cast<int>(words.size()));
}

TEST(AnalysisCache, EveryFormAndTagsArePartOfTheWord) {
  Cached run({{"ab", 'n', "AB"}}, {{"x", "*s", "n", "*"}});
  const Outcome hitsOnly = run.word("abs");
  ASSERT_EQ(hitsOnly.events.size(), 1u);
  const Outcome everyForm = run.word("abs", true);
  EXPECT_EQ(everyForm, run.freshWord("abs", true));
  EXPECT_EQ(everyForm.events.size(), 2u);
  EXPECT_EQ(run.word("abs"), hitsOnly);
  // Other tags than those of a word of the text: another analysis.
  EXPECT_EQ(run.word("abs", false, "n.........").events, std::vector<std::string>{});
}

}  // namespace
}  // namespace translator
