#include "translator/rules/analysis_cache.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/memory_file_system.hpp"
#include "translator/rules/engine.hpp"

namespace translator {
namespace {

struct RuleText {
  std::string cond, pattern, newTags, tmpl;
};

// Standard output that notes, before each piece, how many bytes of the
// word's lines had reached the page: the page is written through byte by
// byte, so the two streams can be read in their order.
class TimelineConsole final : public platform::Console {
 public:
  explicit TimelineConsole(platform::MemoryFileSystem& fs) : fs_(fs) {}
  void write(std::string_view s) override {
    out_ += '@';
    out_ += std::to_string(fs_.get("page.htm").size() - base);
    out_ += ':';
    out_.append(s);
  }
  void flush() override {}
  void waitForEnter() override {}
  const std::string& output() const { return out_; }

  std::size_t base = 0;  // the page's size when the word began

 private:
  platform::MemoryFileSystem& fs_;
  std::string out_;
};

// An engine over an in-memory page; entries are given in sorted order.
struct EngineRun {
  platform::MemoryFileSystem fs;
  TimelineConsole console{fs};
  platform::Env env{fs, console, platform::localNow, ""};
  std::unique_ptr<TranslatorState> s = std::make_unique<TranslatorState>(env);

  EngineRun(const std::vector<std::pair<std::string, char>>& entries, const std::vector<RuleText>& rules,
            bool debug) {
    std::unique_ptr<platform::File> f;
    EXPECT_EQ(fs.create("page.htm", f), 0);
    s->outPage = std::make_unique<platform::BufferedWriter>(std::move(f), "page.htm", 1);
    s->debugMode = debug;
    for (const auto& [word, cls] : entries) {
      DictEntry& d = s->dictionary.entries[++s->dictionary.n_slov];
      d.key.word = word;
      d.key.tags = std::string(1, cls) + ".........";
      d.translation = "t" + word + cls;
    }
    for (const auto& r : rules) {
      Rule& rule = s->ruleTable.rules[++s->ruleTable.n_pravil];
      rule.condTags = r.cond;
      rule.pattern = r.pattern;
      rule.newTags = r.newTags;
      rule.template_ = r.tmpl;
      rule.procedure = ".";
    }
  }

  // One word as word translation hands it over; what it added to the page
  // and to standard output, with the page bytes before each piece of it.
  std::pair<std::string, std::string> word(const std::string& w) {
    const std::string pageBefore = page();
    const std::string consoleBefore = console.output();
    console.base = pageBefore.size();
    s->engine.analysisDepth = 0;
    s->engine.hitCount = 0;
    s->engine.formsThisWord = 0;
    s->engine.guardReported = false;
    s->wordTranslated = false;
    ++s->wordCount;
    DictKey k;
    k.word = w;
    k.tags = "x.........";
    analyzeForm(*s, k, 0);
    return {page().substr(pageBefore.size()), console.output().substr(consoleBefore.size())};
  }

  std::string page() {
    s->outPage->flush();
    return fs.get("page.htm");
  }

  bool kept(const std::string& w) const {
    DictKey k;
    k.word = w;
    k.tags = "x.........";
    const int place = cachePlace(k);
    for (int way = place; way < place + 2; ++way) {
      const CachedAnalysis& c = s->analysisCache.words[way];
      if (c.used && c.key.word.view() == w) return true;
    }
    return false;
  }
};

TEST(AnalysisCache, AWordComingBackWritesWhatItsAnalysisWrote) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, char>> entries;
    std::vector<RuleText> rules;
    bool debug;
    std::string word;
    bool kept;
  };
  std::vector<RuleText> cycle = {{"x", "*", "y", "*"}, {"y", "*", "x", "*"}};
  std::vector<RuleText> eleven;
  std::vector<std::pair<std::string, char>> elevenEntries;
  for (char c = 'b'; c < 'b' + 11; ++c) {
    eleven.push_back({"x", "*", std::string(1, c), "*"});
    elevenEntries.push_back({"w", c});
  }
  const std::vector<Case> cases = {
      {"a hit", {{"ab", 'n'}}, {{"x", "*s", "n", "*"}}, false, "abs", true},
      {"no hit", {{"ab", 'n'}}, {{"x", "*s", "n", "*"}}, false, "qq", true},
      {"warnings between the lines",
       {{"ab", 'n'}, {"zz", 'v'}},
       {{"x", "*s", "n", "*"}, {"n", "*", "v", "zz"}, {"x", "*", "y", "zz"}},
       false,
       "abs",
       true},
      {"the depth guard", {{"a", 'y'}}, cycle, false, "a", true},
      {"an eleventh entry", elevenEntries, eleven, false, "w", false},
      {"debug lines that fit", {{"ab", 'n'}}, {{"x", "*s", "n", "*"}}, true, "abs", true},
      // 64 levels of lines do not fit a record: analysed afresh each time
      {"debug lines that do not fit", {{"a", 'y'}}, cycle, true, "a", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRun run(c.entries, c.rules, c.debug);
    const auto first = run.word(c.word);
    const int hits = run.s->engine.hitCount;
    const bool translated = run.s->wordTranslated;
    EXPECT_EQ(run.kept(c.word), c.kept);
    const auto again = run.word(c.word);
    EXPECT_EQ(again, first);
    EXPECT_EQ(run.s->engine.hitCount, hits);
    EXPECT_EQ(run.s->wordTranslated, translated);
    for (int i = 1; i <= run.s->dictionary.n_slov; ++i) {
      const bool reported =
          std::find(run.s->engine.hitList.begin() + 1, run.s->engine.hitList.begin() + 1 + hits, i) !=
          run.s->engine.hitList.begin() + 1 + hits;
      EXPECT_EQ(run.s->dictionary.useCount[i], reported ? 2u : 0u) << "entry " << i;
    }
  }
}

TEST(AnalysisCache, WordsSharingAPlaceEachGetTheirOwnLines) {
  // Three words for the two records of one place: the one used longer ago
  // makes room.
  DictKey ka;
  ka.word = "ab";
  std::vector<std::string> words = {"ab"};
  for (int i = 0; words.size() < 3; ++i) {
    DictKey k;
    k.word = std::to_string(i) + "b";
    if (cachePlace(k) == cachePlace(ka)) words.push_back(k.word.str());
  }
  // Each word finds its own entry: the word without its last letter.
  std::vector<std::pair<std::string, char>> entries;
  for (const auto& w : words) entries.push_back({w.substr(0, w.size() - 1), 'n'});
  EngineRun run(entries, {{"x", "*b", "n", "*"}}, false);
  std::vector<std::pair<std::string, std::string>> first;
  for (const auto& w : words) first.push_back(run.word(w));
  EXPECT_EQ(first[0].first, "  -+++-   1 a n tan\r\n");
  EXPECT_NE(first[1], first[2]);
  EXPECT_FALSE(run.kept(words[0]));
  EXPECT_TRUE(run.kept(words[1]));
  EXPECT_TRUE(run.kept(words[2]));

  EXPECT_EQ(run.word(words[1]), first[1]);
  EXPECT_EQ(run.word(words[0]), first[0]);  // pushes out words[2], used longer ago than words[1]
  EXPECT_TRUE(run.kept(words[1]));
  EXPECT_FALSE(run.kept(words[2]));
  EXPECT_EQ(run.word(words[2]), first[2]);
  EXPECT_EQ(run.word(words[0]), first[0]);
  EXPECT_EQ(run.s->dictionary.useCount[1], 3u);
}

TEST(AnalysisCache, DebugModeAndTagsArePartOfTheWord) {
  {
    EngineRun run({{"ab", 'n'}}, {{"x", "*s", "n", "*"}}, false);
    const auto normal = run.word("abs");
    run.s->debugMode = true;
    EXPECT_EQ(run.word("abs").first, " -----   0 abs x.........\r\n" + normal.first);
  }
  {
    // Other tags than those of a word of the text: another analysis.
    EngineRun run({{"ab", 'n'}}, {{"x", "*s", "n", "*"}}, false);
    EXPECT_NE(run.word("abs").first, "");
    DictKey k;
    k.word = "abs";
    k.tags = "n.........";
    run.s->engine = EngineState{};
    ++run.s->wordCount;
    const std::string before = run.page();
    analyzeForm(*run.s, k, 0);
    EXPECT_EQ(run.page().substr(before.size()), "");
  }
}

}  // namespace
}  // namespace translator
