#include "translator/rules/procedures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/memory_file_system.hpp"

namespace translator {
namespace {

DictKey key(const std::string& word, const std::string& tags) {
  DictKey k;
  k.word = word;
  k.tags = tags;
  return k;
}

std::string slots(const Captures& c) { return std::string(c.letterSlots.begin(), c.letterSlots.end()); }

const std::string anyTags = "..........";

TEST(MatchRule, WordMatchExamples) {
  struct Case {
    std::string pattern, word;
    bool matches;
    std::string slots, star;  // checked only on a match
  };
  const std::vector<Case> cases = {
      {"12*", "abcde", true, "ab..", "cde"},
      {"1a1", "bab", true, "b...", ""},
      {"1a1", "bac", false, "", ""},
      {"*at", "bat", true, "....", "b"},
      {"*at", "at", true, "....", ""},
      {"ab", "abc", false, "", ""},
      {"abc", "ab", false, "", ""},
      {"12a34", "kxayt", true, "kxyt", ""},
      {"12*34", "kxyzt", true, "kxzt", "y"},
      // the same slot twice needs the same letter twice
      {"11", "aa", true, "a...", ""},
      {"11", "ab", false, "", ""},
      {"2x2", "axa", true, ".a..", ""},
      // a digit or "*" equal to the word's letter is taken literally
      {"2b", "2b", true, "....", ""},
      {"a*", "a*", true, "....", ""},
      {"*", "*", true, "....", ""},
      // several "*": each takes n - m + 1, the last one's text is kept
      {"a**", "abc", true, "....", "c"},
      {"*1*", "abcde", true, "d...", "e"},
      // a later "*" finds fewer letters left and takes only those
      {"**", "abc", true, "....", "c"},
      // a "*" at the very end needs a letter of its own: the word runs out first
      {"ab*", "ab", false, "", ""},
      {"ab*", "abc", true, "....", "c"},
      {"a*b", "ab", true, "....", ""},
      {"", "", true, "....", ""},
      {"1", "", false, "", ""},
  };
  for (const auto& c : cases) {
    Captures got;
    const bool m = matchRule(key(c.pattern, anyTags), key(c.word, "x........."), got);
    EXPECT_EQ(m, c.matches) << c.pattern << " / " << c.word;
    if (m && c.matches) {
      EXPECT_EQ(slots(got), c.slots) << c.pattern << " / " << c.word;
      EXPECT_EQ(got.starText.view(), c.star) << c.pattern << " / " << c.word;
    }
  }
}

TEST(MatchRule, CapturesStartAfreshOnEveryWordMatch) {
  Captures c;
  ASSERT_TRUE(matchRule(key("12*", anyTags), key("abcde", "x........."), c));
  ASSERT_TRUE(matchRule(key("3", anyTags), key("z", "x........."), c));
  EXPECT_EQ(slots(c), "..z.");
  EXPECT_EQ(c.starText.view(), "");
}

TEST(MatchRule, TagMismatchLeavesTheCapturesAlone) {
  Captures c;
  ASSERT_TRUE(matchRule(key("1*", anyTags), key("abc", "x........."), c));
  EXPECT_FALSE(matchRule(key("2*", "n........."), key("xyz", "x........."), c));
  EXPECT_EQ(slots(c), "a...");
  EXPECT_EQ(c.starText.view(), "bc");
}

TEST(TagsFit, ConditionPositionsOneToTen) {
  struct Case {
    std::string cond, tags;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"x.........", "x.........", true},
      {"x.........", "n.........", false},
      {"x.........", "X.........", false},
      {"..........", "n.........", true},
      {"..........", "", true},
      {".a........", "xa........", true},
      {".a........", "x.........", false},
      {".a........", "na........", true},
      {".........z", "x........z", true},
      {".........z", "x........y", false},
      // positions 11 and 12 take no part
      {"..........ab", "x.........", true},
      {"x.........", "x.........zz", true},
      // past the end of a short condition anything goes
      {"x", "x.........", true},
      {"x", "xyz", true},
      {"", "abc", true},
      // past the end of short tags only "." fits
      {".a", "x", false},
      {"x.", "x", true},
      {"x", "", false},
      {"xa........", "xa", true},
      {"xa.......b", "xa", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tagsFit(ShortString<12>(c.cond), ShortString<12>(c.tags)), c.fits)
        << '"' << c.cond << "\" on \"" << c.tags << '"';
  }
}

// A run state with the page and the input open, as during a run.
struct RunState {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, ""};
  std::unique_ptr<TranslatorState> s = std::make_unique<TranslatorState>(env);

  RunState() {
    fs.put("in.txt", "abc ");
    std::unique_ptr<platform::File> f;
    EXPECT_EQ(fs.create("page.htm", f), 0);
    s->outPage = std::make_unique<platform::BufferedWriter>(std::move(f), "page.htm");
    EXPECT_EQ(fs.openRead("in.txt", f), 0);
    s->inFile = std::make_unique<platform::BufferedReader>(std::move(f), "in.txt");
  }

  int addRule(const std::string& cond, const std::string& pattern, const std::string& newTags,
              const std::string& tmpl, const std::string& procedure = ".") {
    Rule& r = s->ruleTable.rules[++s->ruleTable.n_pravil];
    r.condTags = cond;
    r.pattern = pattern;
    r.newTags = newTags;
    r.template_ = tmpl;
    r.procedure = procedure;
    return s->ruleTable.n_pravil;
  }
};

TEST(Apply, TemplateExamples) {
  struct Case {
    std::string pattern, word, tmpl;
    std::string derived;
    bool warns;
  };
  const std::vector<Case> cases = {
      {"12*", "abcde", "*", "cde", false},
      {"ab*", "abcd", "x*y", "xcdy", false},
      {"12*", "abcd", "1*", "1cd", false},  // the digit stays beside a "*"
      {"12*", "abcd", "21", "ba", false},
      {"12*", "abcd", "13", "a.", false},  // unbound slot gives "."
      {"12*", "abcd", "4321", "..ba", false},
      {"12*", "abcd", "1x*2*", "1xcd2*", false},  // only the first "*" is replaced
      {"12*", "abcd", "2", "2", true},
      {"12*", "abcd", "xyz", "xyz", true},
      {"*", "abcdefghijklmnopqrstuvwxy", "ab*", "ababcdefghijklmnopqrstuvw", false},  // cut to 25
      {"*", "abcdefghijklmnopqrstuvwxy", "*123", "abcdefghijklmnopqrstuvwxy", false},
  };
  for (const auto& c : cases) {
    RunState run;
    const int r = run.addRule("..........", c.pattern, "n.........", c.tmpl);
    DictKey derived;
    EXPECT_TRUE(apply(*run.s, r, key(c.word, "x........."), derived)) << c.tmpl;
    EXPECT_EQ(derived.word.view(), c.derived) << c.tmpl;
    EXPECT_EQ(derived.tags.view(), "n.........") << c.tmpl;
    EXPECT_EQ(run.console.output(), c.warns ? "podozr. prawilo !!!\r\n" : "") << c.tmpl;
  }
}

TEST(Apply, LiteralTemplateWarnsEachTimeItIsApplied) {
  RunState run;
  const int r = run.addRule("x.........", "1*", "v.........", "qal");
  DictKey derived;
  EXPECT_TRUE(apply(*run.s, r, key("ktb", "x........."), derived));
  EXPECT_FALSE(apply(*run.s, r, key("ktb", "n........."), derived));  // tags do not fit: no warning
  EXPECT_TRUE(apply(*run.s, r, key("drs", "x........."), derived));
  EXPECT_EQ(derived.word.view(), "qal");
  EXPECT_EQ(run.console.output(), "podozr. prawilo !!!\r\npodozr. prawilo !!!\r\n");
}

TEST(Apply, RefusesToGiveBackTheSameForm) {
  struct Case {
    std::string pattern, newTags, tmpl, word, tags;
    bool applied;
  };
  const std::vector<Case> cases = {
      {"*", "x.........", "*", "abc", "x.........", false},
      {"*", "n.........", "*", "abc", "x.........", true},   // tags differ
      {"*", "x.........", "*a", "abc", "x.........", true},  // word differs
      {"12", "x.........", "12", "ab", "x.........", false},
      {"12", "x.........", "21", "aa", "x.........", false},  // the same word by another way
      {"12", "x", "12", "ab", "x.........", true},            // shorter tags are other tags
      {"*", "x.........", "abc", "abc", "x.........", false},
  };
  for (const auto& c : cases) {
    RunState run;
    const int r = run.addRule("..........", c.pattern, c.newTags, c.tmpl);
    DictKey derived;
    EXPECT_EQ(apply(*run.s, r, key(c.word, c.tags), derived), c.applied) << c.pattern << " " << c.tmpl;
  }
}

TEST(Apply, UnknownProcedureDoesNothingUntilItsRuleFits) {
  RunState run;
  const int r = run.addRule("x.........", "zz*", "n.........", "*", "stem");
  DictKey derived;
  EXPECT_FALSE(apply(*run.s, r, key("abc", "x........."), derived));
  EXPECT_FALSE(apply(*run.s, r, key("zzabc", "n........."), derived));
  EXPECT_EQ(run.console.output(), "");
  EXPECT_EQ(run.fs.calls(platform::FsOp::close, "page.htm"), 0);
}

TEST(Apply, UnknownProcedureThatFitsClosesPageAndInputAndStops) {
  RunState run;
  run.s->outPage->writeLine("zzabc");
  const int r = run.addRule("x.........", "zz*", "n.........", "*", "stem");
  DictKey derived;
  try {
    apply(*run.s, r, key("zzabc", "x........."), derived);
    ADD_FAILURE() << "no stop";
  } catch (const platform::Stop& stop) {
    EXPECT_EQ(stop.exitCode, 0);
    EXPECT_FALSE(stop.ioFailure);
  }
  EXPECT_EQ(run.console.output(), "apply: neizw. procedura:/stem/ !!!\r\n");
  EXPECT_EQ(run.fs.get("page.htm"), "zzabc\r\n");
  EXPECT_EQ(run.fs.calls(platform::FsOp::close, "page.htm"), 1);
  EXPECT_EQ(run.fs.calls(platform::FsOp::close, "in.txt"), 1);
}

TEST(Apply, FailingPageCloseOnTheProcedureStopIsAnIoFailure) {
  RunState run;
  run.fs.failCall(platform::FsOp::close, "page.htm", 1, platform::dos::writeFault);
  const int r = run.addRule("..........", "*", "n.........", "*", "Q");
  DictKey derived;
  try {
    apply(*run.s, r, key("a", "x........."), derived);
    ADD_FAILURE() << "no stop";
  } catch (const platform::Stop& stop) {
    EXPECT_TRUE(stop.ioFailure);
    EXPECT_EQ(stop.exitCode, platform::dos::writeFault);
    EXPECT_EQ(stop.fileName, "page.htm");
  }
}

TEST(WouldApply, AgreesWithApplyAndWritesNothing) {
  RunState run;
  run.addRule("x.........", "*s", "n.........", "*");
  run.addRule("x.........", "*", "x.........", "*");   // same form
  run.addRule("x.........", "*", "v.........", "qq");  // literal template
  run.addRule("n.........", "*", "v.........", "*", "stem");
  run.addRule("x.........", "*", "v.........", "*", "stem");
  const std::vector<bool> want = {true, false, true, false, true};
  for (int r = 1; r <= run.s->ruleTable.n_pravil; ++r) {
    EXPECT_EQ(wouldApply(run.s->ruleTable, r, key("ktbs", "x.........")), want[r - 1]) << "rule " << r;
  }
  EXPECT_EQ(run.console.output(), "");
}

}  // namespace
}  // namespace translator
