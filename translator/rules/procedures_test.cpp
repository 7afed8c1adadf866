/*
 * Runs rules against word forms and compares the captured letters, the derived form and the
 * console text with values worked out by hand. The tests go from the parts to the whole: word
 * match and captures, tag condition, then applying a rule with its notices, and last the yes-or-no
 * check that must stay silent. The match tests pass a pattern and its tag condition as a DictKey,
 * just like the word they meet. The later tests build a Rules object of their own, whose in-memory
 * console gathers the notices, so expected output covers that object's rules alone.
 */
#include "translator/rules/procedures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/buffered_io.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/page.hpp"
#include "translator/rules/test_apply.hpp"

namespace translator {
namespace {

using testing::Captures;
using testing::matchRule;
using testing::wouldApply;

DictKey key(const std::string& word, const std::string& tags) {
  DictKey k;
  k.word = word;
  k.tags = tags;
  return k;
}

// Slots 1 to 4 in order, with "." for an unbound one: "12*" on "abcde" reads "ab..".
std::string slots(const Captures& c) { return std::string(c.letterSlots.begin(), c.letterSlots.end()); }

// Ten dots accept whatever tags the word has, so the outcome rests on the word match alone.
const std::string anyTags = "..........";

TEST(MatchRule, WordMatchExamples) {
  struct Case {
    std::string pattern, word;
    bool matches;
    std::string slots, star;  // checked only on a match
  };
  // A "*" takes n - m + 1 letters, n being the word's length and m the pattern's. For "12*34" on
  // "kxyzt" that is 5 - 5 + 1 = 1: slots 1 and 2 take "k" and "x", the "*" takes "y", and slots 3
  // and 4 take "z" and "t". For "*1*" on "abcde" it is 3: the first "*" takes "abc", slot 1 takes
  // "d", and only "e" is left for the last "*".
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
    // Captures mean something only after a match: matchWord binds as it goes, so "1a1" on "bac"
    // has put "b" in slot 1 before "c" fails.
    if (m && c.matches) {
      EXPECT_EQ(slots(got), c.slots) << c.pattern << " / " << c.word;
      EXPECT_EQ(got.starText.view(), c.star) << c.pattern << " / " << c.word;
    }
  }
}

// The second pattern binds slot 3 only and has no "*". Anything left from the first match would
// show up as "abz." and "cde".
TEST(MatchRule, CapturesStartAfreshOnEveryWordMatch) {
  Captures c;
  ASSERT_TRUE(matchRule(key("12*", anyTags), key("abcde", "x........."), c));
  ASSERT_TRUE(matchRule(key("3", anyTags), key("z", "x........."), c));
  EXPECT_EQ(slots(c), "..z.");
  EXPECT_EQ(c.starText.view(), "");
}

// The condition "n" fails on the tag "x" before the word is looked at. Had the word been matched,
// "2*" on "xyz" would have put "x" in slot 2 and "yz" in the wildcard's text.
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
  // Tags compare byte by byte, so "x" and "X" differ. In the last case the dots at positions 3 to
  // 9 pass although the tags end after two, and the "b" at position 10 then fails.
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

// Rules applied one at a time, their notices written on an in-memory console.
struct Rules {
  // Members are destroyed in reverse order, so the writer goes before the page and console it was
  // built on.
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  std::unique_ptr<platform::BufferedWriter> page;
  std::unique_ptr<PageWriter> writer;
  std::vector<Rule> rules;

  Rules() {
    // Up to sixteen rules fit without the vector moving them; a seventeenth could leave earlier
    // references dangling.
    rules.reserve(16);  // addRule hands out references
    std::unique_ptr<platform::File> f;
    EXPECT_EQ(fs.create("page.htm", f), 0);
    page = std::make_unique<platform::BufferedWriter>(std::move(f), "page.htm");
    writer = std::make_unique<PageWriter>(*page, console);
  }

  // The default "." is the one procedure that derives a form; another name leads to
  // Derivation::unknownProcedure once the rule fits.
  const Rule& addRule(const std::string& cond, const std::string& pattern, const std::string& newTags,
                      const std::string& tmpl, const std::string& procedure = ".") {
    Rule& r = rules.emplace_back();
    r.condTags = cond;
    r.pattern = pattern;
    r.newTags = newTags;
    r.template_ = tmpl;
    r.procedure = procedure;
    return r;
  }

  Derivation apply(const Rule& r, const DictKey& k, DictKey& derived) {
    return testing::apply(r, k, derived, *writer);
  }
};

TEST(Apply, TemplateExamples) {
  struct Case {
    std::string pattern, word, tmpl;
    std::string derived;
    bool warns;
  };
  // Digits count as slots only if the template has no "*" and holds a "1" somewhere. So "21" gives
  // "ba", while "2" alone is literal and warns even though slot 2 is bound. The long word already
  // fills all 25 places: "ab*" pushes its last two letters out, and "*123" has no room for its
  // digits.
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
    // A new console for each case, so a warning from one cannot be counted in the next.
    Rules run;
    const Rule& r = run.addRule("..........", c.pattern, "n.........", c.tmpl);
    DictKey derived;
    EXPECT_EQ(run.apply(r, key(c.word, "x........."), derived), Derivation::derived) << c.tmpl;
    EXPECT_EQ(derived.word.view(), c.derived) << c.tmpl;
    EXPECT_EQ(derived.tags.view(), "n.........") << c.tmpl;
    EXPECT_EQ(run.console.output(), c.warns ? "podozr. prawilo !!!\r\n" : "") << c.tmpl;
  }
}

TEST(Apply, LiteralTemplateWarnsEachTimeItIsApplied) {
  Rules run;
  const Rule& r = run.addRule("x.........", "1*", "v.........", "qal");
  DictKey derived;
  EXPECT_EQ(run.apply(r, key("ktb", "x........."), derived), Derivation::derived);
  // tags do not fit: no warning
  EXPECT_EQ(run.apply(r, key("ktb", "n........."), derived), Derivation::none);
  EXPECT_EQ(run.apply(r, key("drs", "x........."), derived), Derivation::derived);
  EXPECT_EQ(derived.word.view(), "qal");
  // The console is not cleared between calls: three applications leave two notices, one for each
  // that fitted.
  EXPECT_EQ(run.console.output(), "podozr. prawilo !!!\r\npodozr. prawilo !!!\r\n");
}

TEST(Apply, RefusesToGiveBackTheSameForm) {
  struct Case {
    std::string pattern, newTags, tmpl, word, tags;
    bool applied;
  };
  // Word and tags must both equal the key's for the rule to be refused, however the word came
  // about: "21" on "aa" swaps two equal letters and gives "aa" again.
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
    Rules run;
    const Rule& r = run.addRule("..........", c.pattern, c.newTags, c.tmpl);
    DictKey derived;
    EXPECT_EQ(run.apply(r, key(c.word, c.tags), derived) == Derivation::derived, c.applied)
        << c.pattern << " " << c.tmpl;
  }
}

// The procedure is looked at only after tags and word fit. Here "abc" fails the pattern and
// "zzabc" fails the tag condition, so the name "stem" goes unnoticed.
TEST(Apply, UnknownProcedureDoesNothingUntilItsRuleFits) {
  Rules run;
  const Rule& r = run.addRule("x.........", "zz*", "n.........", "*", "stem");
  DictKey derived;
  EXPECT_EQ(run.apply(r, key("abc", "x........."), derived), Derivation::none);
  EXPECT_EQ(run.apply(r, key("zzabc", "n........."), derived), Derivation::none);
  EXPECT_EQ(run.console.output(), "");
}

TEST(Apply, UnknownProcedureThatFitsIsReportedAndHandedBack) {
  Rules run;
  const Rule& r = run.addRule("x.........", "zz*", "n.........", "*", "stem");
  DictKey derived;
  EXPECT_EQ(run.apply(r, key("zzabc", "x........."), derived), Derivation::unknownProcedure);
  EXPECT_EQ(run.console.output(), "apply: neizw. procedura:/stem/ !!!\r\n");
  EXPECT_EQ(run.fs.calls(platform::FsOp::close, "page.htm"), 0);  // closing the page is the run's
}

TEST(WouldApply, AgreesWithApplyAndWritesNothing) {
  Rules run;
  run.addRule("x.........", "*s", "n.........", "*");
  run.addRule("x.........", "*", "x.........", "*");   // same form
  run.addRule("x.........", "*", "v.........", "qq");  // literal template
  run.addRule("n.........", "*", "v.........", "*", "stem");
  run.addRule("x.........", "*", "v.........", "*", "stem");
  // On "ktbs" with tag "x", the first rule gives "ktb" and the third "qq", both new forms. The
  // second gives back the key itself, and the fourth fails on its tag condition. The fifth fits,
  // and its unknown procedure counts as deriving a form.
  const std::vector<bool> want = {true, false, true, false, true};
  for (std::size_t r = 0; r < run.rules.size(); ++r) {
    EXPECT_EQ(wouldApply(run.rules[r], key("ktbs", "x.........")), want[r]) << "rule " << r + 1;
  }
  // The third and fifth rules would each write a notice if applied, the one for its literal
  // template, the other for its procedure.
  EXPECT_EQ(run.console.output(), "");
}

}  // namespace
}  // namespace translator
