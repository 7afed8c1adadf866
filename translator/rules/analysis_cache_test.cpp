#include "translator/rules/analysis_cache.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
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
  static std::string chainText(const AnalysisLine& a) {
    std::string s;
    for (const int r : a.chain) {
      s += ' ';
      s += std::to_string(r);
    }
    return s;
  }
  void analysis(const AnalysisLine& a) override {
    events.push_back("line " + std::to_string(a.level) + " " + std::to_string(static_cast<int>(a.mark)) +
                     " " + std::to_string(a.rule) + " " + a.form.word.str() + " " + a.form.tags.str() + " " +
                     std::to_string(a.entry) + " " + std::string(a.translation) + " via" + chainText(a));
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

// Caches far smaller than the words they meet, so that the ring of records
// goes round many times, sets fill up and records of every length meet the
// ring's end: each word, each time, what a fresh analysis gives, never an
// analysis kept for another word or left over from one forgotten.
TEST(AnalysisCache, SmallCachesNeverPlayBackAnotherWordsAnalysis) {
  struct Case {
    std::string name;
    std::size_t words, bytes;
    bool everyForm;
    bool everyRecordFits;
  };
  const std::vector<Case> cases = {
      {"one set, the smallest ring", 8, 4 * maxRecordBytes, false, true},
      {"one set, every form", 8, 4 * maxRecordBytes, true, false},
      {"sets with room, a small ring", 1024, 4 * maxRecordBytes + 8, false, true},
      {"a ring with room, few sets", 16, std::size_t{1} << 20, false, true},
      {"debug records, some too long to keep", 64, 6 * maxRecordBytes, true, false},
  };
  // Words with up to ten entries each, so records are of many lengths.
  std::vector<EntryText> entries;
  std::vector<RuleText> rules;
  for (char c = 'b'; c < 'b' + 10; ++c) {
    rules.push_back({"x", std::string(1, c) + "*", std::string(1, c), "*"});
    rules.push_back({std::string(1, c), "*", "n", "*"});
  }
  std::vector<std::string> words;
  for (int i = 0; i < 600; ++i) {
    std::string w;
    for (int v = i; v != 0 || w.empty(); v /= 10) w += static_cast<char>('b' + v % 10);
    words.push_back(w);
    if (i < 150) entries.push_back({w.substr(1), 'n', "t" + w});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cached run(entries, rules);
    run.cache = std::make_unique<AnalysisCache>(c.words, c.bytes);
    std::mt19937 rng(7);
    for (int k = 0; k < 4000; ++k) {
      // Mostly the first hundred words, so that some stay and some are forgotten.
      const int i = std::uniform_int_distribution<int>(0, k % 3 == 0 ? 599 : 99)(rng);
      const std::string& w = words[static_cast<std::size_t>(i)];
      const Outcome want = run.freshWord(w, c.everyForm);
      ASSERT_EQ(run.word(w, c.everyForm), want) << w << " at " << k;
      // Just kept, or just played back (and perhaps moved in the ring): played back again.
      const int analyses = run.analyses;
      ASSERT_EQ(run.word(w, c.everyForm), want) << w << " again at " << k;
      if (c.everyRecordFits) {
        ASSERT_EQ(run.analyses, analyses) << w << " at " << k;
      }
    }
  }
}

TEST(AnalysisCache, KeysThatDifferInOneByteAreTwoWords) {
  const std::string long24(24, 'a');
  struct Case {
    std::string name, first, second, firstTags, secondTags;
  };
  const std::string start(wordStartTags);
  const std::vector<Case> cases = {
      {"the last of 25 bytes", long24 + "b", long24 + "c", start, start},
      {"a key one byte longer", long24, long24 + "a", start, start},
      {"the empty word and a word", "", "a", start, start},
      {"the last tag", "ab", "ab", "x........a", "x........b"},
  };
  std::vector<EntryText> entries = {{long24 + "b", 'x', "B"}, {long24 + "c", 'x', "C"}, {long24, 'x', "S"},
                                    {long24 + "a", 'x', "A"}, {"", 'x', "E"},           {"a", 'x', "O"},
                                    {"b", 'n', "1"},          {"c", 'n', "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cached run(entries, {{"x........a", "ab", "n", "b"}, {"x........b", "ab", "n", "c"}});
    // Each twice, so that both are kept and played back.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(run.word(c.first, false, c.firstTags), run.freshWord(c.first, false, c.firstTags));
      EXPECT_EQ(run.word(c.second, false, c.secondTags), run.freshWord(c.second, false, c.secondTags));
    }
    EXPECT_NE(run.word(c.first, false, c.firstTags), run.word(c.second, false, c.secondTags));
    EXPECT_EQ(run.analyses, 2);
  }
}

// On a stretch of ever new words the cache keeps a word only when it comes
// again; once words come back it keeps each at first sight again. Either
// way a word's report is its own.
TEST(AnalysisCache, NewWordsThenWordsThatComeBack) {
  Cached run({{"ab", 'n', "AB"}}, {{"x", "*s", "n", "*"}});
  auto name = [](int i) {
    std::string w;
    for (int v = i; v != 0 || w.empty(); v /= 26) w += static_cast<char>('a' + v % 26);
    return w + "s";
  };
  for (int i = 0; i < 3 * 4096; ++i) ASSERT_EQ(run.word(name(i)), run.freshWord(name(i))) << i;
  // Seen once each before: now kept at the second sight and played back at the third.
  const int before = run.analyses;
  for (int i = 0; i < 100; ++i) {
    for (int time = 0; time < 3; ++time) ASSERT_EQ(run.word(name(50000 + i)), run.freshWord(name(50000 + i)));
  }
  EXPECT_EQ(run.analyses - before, 200);
  EXPECT_EQ(run.word("abs"), run.freshWord("abs"));
  // Most words coming back: each new one is kept at once again.
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 200; ++i) ASSERT_EQ(run.word(name(60000 + i)), run.freshWord(name(60000 + i)));
  }
  const int settled = run.analyses;
  for (int i = 0; i < 50; ++i) {
    run.word(name(70000 + i));
    run.word(name(70000 + i));
  }
  EXPECT_EQ(run.analyses - settled, 50);
}

}  // namespace
}  // namespace translator
