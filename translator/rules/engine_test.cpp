#include "translator/rules/engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/page.hpp"
#include "translator/rules/test_tables.hpp"
#include "translator/run.hpp"
#include "translator/test_env.hpp"

namespace translator {
namespace {

using testing::EntryText;
using testing::RuleText;

// The engine over hand-made tables, its report written as the described
// page and console.
struct Analysis : testing::EngineOnPage {
  Analysis(std::vector<EntryText> entries, const std::vector<RuleText>& rules, bool everyForm)
      : EngineOnPage(std::move(entries), rules), debug(everyForm) {}

  WordAnalysis word(const std::string& coded, const std::string& tags = std::string(wordStartTags)) {
    return engine->analyzeWord(testing::formOf(coded, tags), debug, *writer);
  }

  std::vector<int> hits(const WordAnalysis& a) const { return {a.hits.begin(), a.hits.begin() + a.hitCount}; }

  bool debug;
};

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

const std::string guardLine = "analyzeForm: predel razbora !!!\r\n";

TEST(AnalyzeForm, NoRulesLooksUpTheWordAlone) {
  struct Case {
    std::string word;
    bool debug;
    std::string page;
    bool translated;
  };
  const std::vector<Case> cases = {
      {"ktb", false, " -+++-   0 ktb x......... book\r\n", true},
      {"ktb", true, " -+++-   0 ktb x......... book\r\n", true},
      {"qlm", false, "", false},
      {"qlm", true, " -----   0 qlm x.........\r\n", false},
      // the class letter counts: drs has an entry of class n only
      {"drs", true, " -----   0 drs x.........\r\n", false},
      // the working alphabet shows transliterated
      {"\x8A\xA2\xE0", false, " -+++-   0 Kwr x......... \x8A\xA2\xE0 t\r\n", true},
  };
  for (const auto& c : cases) {
    Analysis e({{"ktb", 'x', "book"}, {"drs", 'n', "lesson"}, {"\x8A\xA2\xE0", 'x', "\x8A\xA2\xE0 t"}}, {},
               c.debug);
    const WordAnalysis a = e.word(c.word);
    EXPECT_EQ(e.pageText(), c.page) << c.word;
    EXPECT_EQ(a.hitCount, c.translated ? 1 : 0) << c.word;
    EXPECT_FALSE(a.unknownProcedure);
  }
}

TEST(AnalyzeForm, DerivedFormOneBlankDeeperWithItsRuleNumber) {
  const std::vector<RuleText> rules = {
      {"n.........", "*", "v.........", "*"},   // a noun may also be a verb
      {"x.........", "*s", "n.........", "*"},  // strips a final s
      {"n.........", "1*", "v.........", "*"},  // strips the first letter of a noun
  };
  Analysis e({{"kitab", 'n', "book"}, {"itab", 'v', "?"}}, rules, true);
  e.word("kitabs");
  EXPECT_EQ(e.pageText(),
            " -----   0 kitabs x.........\r\n"
            "  -+++-   2 kitab n......... book\r\n"
            "   -----   1 kitab v.........\r\n"
            "   -+++-   3 itab v......... ?\r\n");
}

TEST(AnalyzeForm, ChildrenComeInRuleOrderAfterTheWholeSubtreeOfEach) {
  const std::vector<RuleText> rules = {
      {"x.........", "1*", "a.........", "*"},  // ab x -> b a
      {"x.........", "*2", "b.........", "*"},  // ab x -> a b
      {"a.........", "*", "c.........", "*"},   // b a -> b c
  };
  Analysis e({}, rules, true);
  e.word("ab");
  EXPECT_EQ(e.pageText(),
            " -----   0 ab x.........\r\n"
            "  -----   1 b a.........\r\n"
            "   -----   3 b c.........\r\n"
            "  -----   2 a b.........\r\n");
}

// Each line as its form and the rules that led to it, "form:r1,r2".
class ChainLog final : public AnalysisEvents {
 public:
  void analysis(const AnalysisLine& a) override {
    std::string s = a.form.word.str() + ":";
    for (std::size_t i = 0; i < a.chain.size(); ++i) {
      if (i != 0) s += ',';
      s += std::to_string(a.chain[i]);
    }
    if (!a.chain.empty()) {
      EXPECT_EQ(a.chain.back(), a.rule) << s;
    }
    lines.push_back(s);
  }
  void notice(const Notice&) override {}
  std::vector<std::string> lines;
};

TEST(AnalyzeForm, EachLineCarriesTheRulesFromTheWordToItsForm) {
  const std::vector<RuleText> rules = {
      {"x.........", "1*", "a.........", "*"},  // 1: abcd x -> bcd a
      {"a.........", "*2", "b.........", "*"},  // 2: bcd a -> bc b, its last letter off
      {"b.........", "1*", "c.........", "*"},  // 3: bc b -> c c, its first letter off
      {"x.........", "*2", "b.........", "*"},  // 4: abcd x -> abc b
  };
  struct Case {
    bool everyForm;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {false, {"bc:1,2", "c:1,2,3"}},
      {true, {"abcd:", "bcd:1", "bc:1,2", "c:1,2,3", "abc:4", "bc:4,3"}},
  };
  for (const auto& c : cases) {
    auto dictionary = testing::dictionaryOf({{"bc", 'b', "BC"}, {"c", 'c', "C"}});
    auto table = testing::rulesOf(rules);
    Engine engine(*dictionary, *table);
    ChainLog log;
    engine.analyzeWord(testing::formOf("abcd"), c.everyForm, log);
    EXPECT_EQ(log.lines, c.lines) << c.everyForm;
  }
}

// ab x reaches the entry a y along rule 1 directly and along rules 2 and 3.
const std::vector<RuleText> twoPaths = {
    {"x.........", "*b", "y.........", "*"},
    {"x.........", "1*", "z.........", "1b"},
    {"z.........", "*b", "y.........", "*"},
};

TEST(AnalyzeForm, SameEntryAlongTwoPathsIsReportedOnce) {
  struct Case {
    bool debug;
    std::string page;
  };
  const std::vector<Case> cases = {
      {false, "  -+++-   1 a y......... A\r\n"},
      {true,
       " -----   0 ab x.........\r\n"
       "  -+++-   1 a y......... A\r\n"
       "  -----   2 ab z.........\r\n"
       "   -***-   3 a y......... A\r\n"},
  };
  for (const auto& c : cases) {
    Analysis e({{"a", 'y', "A"}}, twoPaths, c.debug);
    const WordAnalysis a = e.word("ab");
    EXPECT_EQ(e.pageText(), c.page);
    EXPECT_EQ(e.hits(a), std::vector<int>({e.entry("a", 'y')}));
  }
}

TEST(AnalyzeForm, SameEntryInTwoWordsIsReportedInEach) {
  Analysis e({{"a", 'y', "A"}}, twoPaths, false);
  const WordAnalysis first = e.word("ab");
  const WordAnalysis second = e.word("ab");
  EXPECT_EQ(e.pageText(), "  -+++-   1 a y......... A\r\n  -+++-   1 a y......... A\r\n");
  EXPECT_EQ(e.hits(first), std::vector<int>({e.entry("a", 'y')}));
  EXPECT_EQ(e.hits(second), e.hits(first));
}

// Rule k gives the word the class letter of entry k.
std::vector<RuleText> classRules(int n) {
  std::vector<RuleText> rules;
  for (int k = 0; k < n; ++k)
    rules.push_back({"x.........", "*", std::string(1, char('b' + k)) + ".........", "*"});
  return rules;
}

TEST(AnalyzeForm, TenDistinctEntriesStandAndAnEleventhIsNotReported) {
  std::vector<EntryText> entries;
  for (int k = 0; k < 11; ++k) entries.push_back({"w", char('b' + k), std::string(1, char('B' + k))});
  for (const bool debug : {false, true}) {
    Analysis e(entries, classRules(11), debug);
    const WordAnalysis a = e.word("w");
    std::string want = debug ? " -----   0 w x.........\r\n" : "";
    for (int k = 0; k < 10; ++k) {
      char line[64];
      std::snprintf(line, sizeof line, "  -+++- %3d w %c......... %c\r\n", k + 1, 'b' + k, 'B' + k);
      want += line;
    }
    EXPECT_EQ(e.pageText(), want);
    std::vector<int> first10;
    for (int k = 0; k < 10; ++k) first10.push_back(e.entry("w", char('b' + k)));
    EXPECT_EQ(e.hits(a), first10);
    EXPECT_EQ(e.console.output(), "");
  }
}

// Entries found, as an engine of other capacities reports them.
struct FoundEntries final : AnalysisEvents {
  void analysis(const AnalysisLine& line) override {
    if (line.mark == Mark::found) entries.push_back(line.entry);
  }
  void notice(const Notice&) override {}
  std::vector<int> entries;
};

TEST(AnalyzeForm, CapacitiesWithMoreHitsPerWordReportTheEleventhEntryAndStopAtTheirOwnBound) {
  constexpr Capacities wide{
      .dictEntries = 40, .rules = 40, .translationLength = 25, .dictSlots = 128, .hitsPerWord = 12};
  auto d = std::make_unique<BasicDictionary<wide>>();
  auto rules = std::make_unique<BasicRuleTable<wide>>();
  for (int k = 0; k < 14; ++k) {
    d->entries[++d->n_slov].key = entryKey("w", char('b' + k));
    d->sourceOrder[d->n_slov] = static_cast<BasicDictionary<wide>::Position>(d->n_slov);
    Rule& r = rules->rules[++rules->n_pravil];
    r.condTags = "x.........";
    r.pattern = "*";
    r.newTags = std::string(1, char('b' + k)) + ".........";
    r.template_ = "*";
    r.procedure = ".";
  }
  BasicEngine<wide> engine(*d, *rules);
  FoundEntries found;
  const WordAnalysis a = engine.analyzeWord(testing::formOf("w"), false, found);
  const std::vector<int> first12 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(found.entries, first12);
  EXPECT_EQ(a.hitCount, 12);
  EXPECT_EQ(std::vector<int>(a.hits.begin(), a.hits.begin() + a.hitCount), first12);
}

// A chain of tag steps t00 -> t01 -> ... -> t<steps>, one rule a step.
std::vector<RuleText> chain(int steps) {
  std::vector<RuleText> rules;
  char from[16], to[16];
  for (int k = 1; k <= steps; ++k) {
    std::snprintf(from, sizeof from, "t%02d", k - 1);
    std::snprintf(to, sizeof to, "t%02d", k);
    rules.push_back({from, "*", to, "*"});
  }
  return rules;
}

TEST(AnalyzeForm, DepthGuardOnlyWhereARuleWouldStillApply) {
  struct Case {
    int steps;
    int lines;
    bool guard;
  };
  const std::vector<Case> cases = {
      {62, 63, false},
      {63, 64, false},  // the 64th form is the end of the chain anyway
      {64, 64, true},
      {70, 64, true},
  };
  for (const auto& c : cases) {
    Analysis e({{"w", 't', "T"}}, chain(c.steps), true);
    e.word("w", "t00");
    const std::string page = e.pageText();
    EXPECT_EQ(lineCount(page), c.lines) << c.steps;
    EXPECT_EQ(e.console.output(), c.guard ? guardLine : "") << c.steps;
    // the deepest form is still looked up and written
    char last[96];
    std::snprintf(last, sizeof last, "%s-***- %3d w t%02d T\r\n", std::string(c.lines, ' ').c_str(),
                  c.lines - 1, c.lines - 1);
    ASSERT_GE(page.size(), std::string(last).size());
    EXPECT_EQ(page.substr(page.size() - std::string(last).size()), last) << c.steps;
  }
}

TEST(AnalyzeForm, CyclicRulesEndAtTheDepthBoundWithOneMessagePerWord) {
  const std::vector<RuleText> cycle = {
      {"x.........", "*", "y.........", "*"},
      {"y.........", "*", "x.........", "*"},
  };
  Analysis e({{"a", 'y', "A"}}, cycle, true);
  const WordAnalysis first = e.word("a");
  const std::string firstPage = e.pageText();
  const WordAnalysis second = e.word("a");
  const std::string page = e.pageText();
  EXPECT_EQ(lineCount(page), 128);
  EXPECT_EQ(e.console.output(), guardLine + guardLine);
  // the second word starts again at the first level
  EXPECT_EQ(page.substr(firstPage.size()), firstPage);
  // the word's own line, then one deeper each step; the entry is found at
  // every second level and reported once
  EXPECT_EQ(page.substr(0, 57), " -----   0 a x.........\r\n  -+++-   1 a y......... A\r\n   -");
  EXPECT_NE(page.find(std::string(64, ' ') + "-***-   1 a y......... A\r\n"), std::string::npos);
  EXPECT_EQ(e.hits(first), std::vector<int>({e.entry("a", 'y')}));
  EXPECT_EQ(e.hits(second), e.hits(first));
}

TEST(AnalyzeForm, FormBudgetEndsAWideDerivation) {
  // Four ways to drop the first letter of a ten-letter word: 4^10 paths,
  // never deeper than ten levels.
  std::vector<RuleText> rules;
  for (const char* t : {"a", "b", "c", "d"}) rules.push_back({"..........", "1*", t, "*"});
  Analysis e({}, rules, true);
  e.word("abcdefghij");
  const std::string first = e.pageText();
  EXPECT_EQ(lineCount(first), maxFormsPerWord);
  EXPECT_EQ(e.console.output(), guardLine);

  e.word("abc");  // the next word has its own budget: 1 + 4 + 16 forms, from the first level on
  EXPECT_EQ(lineCount(e.pageText()), maxFormsPerWord + 21);
  EXPECT_EQ(e.pageText().substr(first.size(), 27), " -----   0 abc x.........\r\n");
  EXPECT_EQ(e.console.output(), guardLine);
}

TEST(AnalyzeForm, NoPageLinesPastTheBudgetWithoutDebugEither) {
  std::vector<RuleText> rules;
  for (const char* t : {"a", "b", "c", "d"}) rules.push_back({"..........", "1*", t, "*"});
  Analysis e({{"j", 'a', "J"}}, rules, false);
  e.word("abcdefghij");
  // the single entry sits at the end of the first path, found long before the budget
  EXPECT_EQ(e.pageText(), std::string(10, ' ') + "-+++-   1 j a J\r\n");
  EXPECT_EQ(e.console.output(), guardLine);
}

TEST(AnalyzeForm, UnknownProcedureEndsTheAnalysisAndIsHandedBack) {
  const std::vector<RuleText> rules = {
      {"x.........", "*", "n.........", "*"},
      {"n.........", "*", "v.........", "*", "stem"},  // fits ab n: the analysis ends here
      {"x.........", "*", "y.........", "*"},          // never tried
  };
  Analysis e({{"ab", 'n', "AB"}, {"ab", 'y', "never"}}, rules, true);
  const WordAnalysis a = e.word("ab");
  EXPECT_TRUE(a.unknownProcedure);
  EXPECT_EQ(e.pageText(), " -----   0 ab x.........\r\n  -+++-   1 ab n......... AB\r\n");
  EXPECT_EQ(e.console.output(), "apply: neizw. procedura:/stem/ !!!\r\n");
  EXPECT_EQ(e.hits(a), std::vector<int>({e.entry("ab", 'n')}));
}

// Another front end may give the tables larger capacities: rules past the
// 200th are tried, and translations longer than 25 letters stand.
TEST(AnalyzeForm, LargerTablesThroughTheSameEngine) {
  constexpr Capacities big{2000, 1000, 60, 8192};
  auto dictionary = std::make_unique<BasicDictionary<big>>();
  const std::string longTranslation(60, 'T');
  for (const char* w : {"ab", "b"}) {
    auto& e = dictionary->entries[++dictionary->n_slov];
    e.key = testing::formOf(w, "n.........");
    e.translation = longTranslation + "-cut";
  }
  auto rules = std::make_unique<BasicRuleTable<big>>();
  for (int r = 1; r <= 999; ++r) {
    Rule& rule = rules->rules[++rules->n_pravil];
    rule.condTags = r == 700 ? "x........." : "z.........";  // only rule 700 fits a word
    rule.pattern = "*";
    rule.newTags = "n.........";
    rule.template_ = "*";
    rule.procedure = ".";
  }
  Rule& last = rules->rules[++rules->n_pravil];  // rule 1000 strips the first letter of a noun
  last.condTags = "n.........";
  last.pattern = "1*";
  last.newTags = "n.........";
  last.template_ = "*";
  last.procedure = ".";
  BasicEngine<big> engine(*dictionary, *rules);
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  std::unique_ptr<platform::File> f;
  ASSERT_EQ(fs.create("page.htm", f), 0);
  platform::BufferedWriter page(std::move(f), "page.htm");
  PageWriter writer(page, console);
  const WordAnalysis a = engine.analyzeWord(testing::formOf("ab"), true, writer);
  page.flush();
  EXPECT_EQ(fs.get("page.htm"),
            " -----   0 ab x.........\r\n"
            "  -+++- 700 ab n......... " +
                longTranslation + "\r\n" + "   -+++- 1000 b n......... " + longTranslation + "\r\n");
  EXPECT_EQ(a.hitCount, 2);
}

// A second run on the same state loads other tables of the same size: the
// engine must see the new ones, and none of the words it kept from the first.
TEST(AnalyzeForm, ASecondRunOnOneStateUsesItsOwnTables) {
  testing::TestEnv te;
  te.fs.put("arab0.r", "^$^\r\n\xC7\xC8\r\n");
  te.fs.put("arab1.r", "^$^\r\n\xA0\xA1\r\n");
  te.fs.put("in", "\xC7\xC8 \xC7\xC8\r\n");
  struct Case {
    std::string slovarh, pravila, hit;
  };
  const std::vector<Case> cases = {
      {"\xA0 n door\r\n", "x......... *\xA1 n......... * .\r\n", "  -+++-   1 a n......... door\r\n"},
      {"\xA1 v wall\r\n", "x......... \xA0* v......... * .\r\n", "  -+++-   1 b v......... wall\r\n"},
      {"\xA0 n door\r\n", "x......... *\xA1 n......... * .\r\n", "  -+++-   1 a n......... door\r\n"},
  };
  for (const auto& c : cases) {
    te.fs.put("slovarh.txt", c.slovarh);
    te.fs.put("pravila.txt", c.pravila);
    ASSERT_EQ(run(*te.state, {"in", "out"}), 0);
    EXPECT_EQ(te.fs.get("out").substr(te.fs.get("out").find("<pre>\r\n\r\n") + 9),
              "\xC7\xC8 / ab /\r\n" + c.hit + " \xC7\xC8 / ab /\r\n" + c.hit + "\r\n")
        << c.pravila;
  }
}

}  // namespace
}  // namespace translator
