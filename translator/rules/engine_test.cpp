#include "translator/rules/engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_file_system.hpp"
#include "translator/run.hpp"
#include "translator/test_env.hpp"

namespace translator {
namespace {

struct RuleText {
  std::string cond, pattern, newTags, tmpl, procedure = ".";
};

struct EntryText {
  std::string word;
  char classLetter;
  std::string translation;
};

// A run state over an in-memory page, with the dictionary sorted as the
// loader leaves it.
struct Engine {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, ""};
  std::unique_ptr<TranslatorState> s = std::make_unique<TranslatorState>(env);

  Engine(std::vector<EntryText> entries, const std::vector<RuleText>& rules, bool debug) {
    std::unique_ptr<platform::File> f;
    EXPECT_EQ(fs.create("page.htm", f), 0);
    s->outPage = std::make_unique<platform::BufferedWriter>(std::move(f), "page.htm");
    s->debugMode = debug;
    std::stable_sort(entries.begin(), entries.end(), [](const EntryText& a, const EntryText& b) {
      const int c = platform::compareBytes(a.word, b.word);
      return c != 0 ? c < 0 : a.classLetter < b.classLetter;
    });
    for (const auto& e : entries) {
      DictEntry& d = s->dictionary.entries[++s->dictionary.n_slov];
      d.key.word = e.word;
      d.key.tags = std::string(1, e.classLetter) + ".........";
      d.translation = e.translation;
    }
    for (const auto& r : rules) {
      Rule& rule = s->ruleTable.rules[++s->ruleTable.n_pravil];
      rule.condTags = r.cond;
      rule.pattern = r.pattern;
      rule.newTags = r.newTags;
      rule.template_ = r.tmpl;
      rule.procedure = r.procedure;
    }
  }

  // What word translation does around the engine for one coded word.
  void word(const std::string& coded, const std::string& tags = "x.........") {
    s->engine = EngineState{};
    s->wordTranslated = false;
    DictKey k;
    k.word = coded;
    k.tags = tags;
    analyzeForm(*s, k, 0);
    EXPECT_EQ(s->engine.analysisDepth, 0);
  }

  std::string page() {
    s->outPage->flush();
    return fs.get("page.htm");
  }

  int useCount(const std::string& w, char classLetter) const {
    for (int i = 1; i <= s->dictionary.n_slov; ++i) {
      const auto& e = s->dictionary.entries[i];
      if (e.key.word.view() == w && e.key.tags[0] == classLetter)
        return static_cast<int>(s->dictionary.useCount[i]);
    }
    ADD_FAILURE() << "no entry " << w;
    return -1;
  }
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
    Engine e({{"ktb", 'x', "book"}, {"drs", 'n', "lesson"}, {"\x8A\xA2\xE0", 'x', "\x8A\xA2\xE0 t"}}, {},
             c.debug);
    e.word(c.word);
    EXPECT_EQ(e.page(), c.page) << c.word;
    EXPECT_EQ(e.s->wordTranslated, c.translated) << c.word;
    EXPECT_EQ(e.s->engine.hitCount, c.translated ? 1 : 0) << c.word;
  }
}

TEST(AnalyzeForm, DerivedFormOneBlankDeeperWithItsRuleNumber) {
  const std::vector<RuleText> rules = {
      {"n.........", "*", "v.........", "*"},   // a noun may also be a verb
      {"x.........", "*s", "n.........", "*"},  // strips a final s
      {"n.........", "1*", "v.........", "*"},  // strips the first letter of a noun
  };
  Engine e({{"kitab", 'n', "book"}, {"itab", 'v', "?"}}, rules, true);
  e.word("kitabs");
  EXPECT_EQ(e.page(),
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
  Engine e({}, rules, true);
  e.word("ab");
  EXPECT_EQ(e.page(),
            " -----   0 ab x.........\r\n"
            "  -----   1 b a.........\r\n"
            "   -----   3 b c.........\r\n"
            "  -----   2 a b.........\r\n");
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
    Engine e({{"a", 'y', "A"}}, twoPaths, c.debug);
    e.word("ab");
    EXPECT_EQ(e.page(), c.page);
    EXPECT_EQ(e.useCount("a", 'y'), 1);
    EXPECT_EQ(e.s->engine.hitCount, 1);
    EXPECT_TRUE(e.s->wordTranslated);
  }
}

TEST(AnalyzeForm, SameEntryInTwoWordsIsReportedInEach) {
  Engine e({{"a", 'y', "A"}}, twoPaths, false);
  e.word("ab");
  e.word("ab");
  EXPECT_EQ(e.page(), "  -+++-   1 a y......... A\r\n  -+++-   1 a y......... A\r\n");
  EXPECT_EQ(e.useCount("a", 'y'), 2);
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
    Engine e(entries, classRules(11), debug);
    e.word("w");
    std::string want = debug ? " -----   0 w x.........\r\n" : "";
    for (int k = 0; k < 10; ++k) {
      char line[64];
      std::snprintf(line, sizeof line, "  -+++- %3d w %c......... %c\r\n", k + 1, 'b' + k, 'B' + k);
      want += line;
    }
    EXPECT_EQ(e.page(), want);
    EXPECT_EQ(e.s->engine.hitCount, 10);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(e.useCount("w", char('b' + k)), 1);
    EXPECT_EQ(e.useCount("w", 'l'), 0);
    EXPECT_EQ(e.console.output(), "");
  }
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
    Engine e({{"w", 't', "T"}}, chain(c.steps), true);
    e.word("w", "t00");
    const std::string page = e.page();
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
  Engine e({{"a", 'y', "A"}}, cycle, true);
  e.word("a");
  e.word("a");
  const std::string page = e.page();
  EXPECT_EQ(lineCount(page), 128);
  EXPECT_EQ(e.console.output(), guardLine + guardLine);
  EXPECT_EQ(e.s->engine.analysisDepth, 0);
  // the word's own line, then one deeper each step; the entry is found at
  // every second level and reported once
  EXPECT_EQ(page.substr(0, 57), " -----   0 a x.........\r\n  -+++-   1 a y......... A\r\n   -");
  EXPECT_NE(page.find(std::string(64, ' ') + "-***-   1 a y......... A\r\n"), std::string::npos);
  EXPECT_EQ(e.useCount("a", 'y'), 2);
}

TEST(AnalyzeForm, FormBudgetEndsAWideDerivation) {
  // Four ways to drop the first letter of a ten-letter word: 4^10 paths,
  // never deeper than ten levels.
  std::vector<RuleText> rules;
  for (const char* t : {"a", "b", "c", "d"}) rules.push_back({"..........", "1*", t, "*"});
  Engine e({}, rules, true);
  e.word("abcdefghij");
  EXPECT_EQ(lineCount(e.page()), maxFormsPerWord);
  EXPECT_EQ(e.console.output(), guardLine);
  EXPECT_EQ(e.s->engine.analysisDepth, 0);

  e.word("abc");  // the next word has its own budget: 1 + 4 + 16 forms
  EXPECT_EQ(lineCount(e.page()), maxFormsPerWord + 21);
  EXPECT_EQ(e.console.output(), guardLine);
}

TEST(AnalyzeForm, NoPageLinesPastTheBudgetWithoutDebugEither) {
  std::vector<RuleText> rules;
  for (const char* t : {"a", "b", "c", "d"}) rules.push_back({"..........", "1*", t, "*"});
  Engine e({{"j", 'a', "J"}}, rules, false);
  e.word("abcdefghij");
  // the single entry sits at the end of the first path, found long before the budget
  EXPECT_EQ(e.page(), std::string(10, ' ') + "-+++-   1 j a J\r\n");
  EXPECT_EQ(e.console.output(), guardLine);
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
