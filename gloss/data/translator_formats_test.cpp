/*
 * Checks gloss's readers of the translator's files in two ways. For files the translator accepts,
 * the same bytes go through its own loader and through gloss's, and the resulting tables must be
 * equal. For files with damaged lines, too many lines, no content or no file at all, the exact
 * diagnostic texts are compared, along with what the table holds afterwards. Inputs are strings,
 * put into in-memory file systems where a loader wants a path, and the example files serve as the
 * real-life cases.
 */
#include "gloss/data/translator_formats.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/code_table.hpp"
#include "translator/dictionary/dictionary.hpp"
#include "translator/format/test_files.hpp"
#include "translator/rules/rule_file.hpp"

namespace gloss {
namespace {

using testing::Row;
using testing::rowsOf;

// Comparing the finished texts checks file name, line number, severity and order of the
// diagnostics at once.
std::vector<std::string> texts(const LoadReport& r) {
  std::vector<std::string> out;
  for (const Diagnostic& d : r.diagnostics) out.push_back(d.text());
  return out;
}

// What the translator itself loads from a slovarh.txt that does not stop it.
std::vector<Row> translatorsTable(const std::string& file) {
  translator::testing::TestFiles te;
  te.fs.put("slovarh.txt", file);
  auto d = std::make_unique<translator::Dictionary>();
  // A stop code of -1 means the loader ran to its end without stopping the program.
  EXPECT_EQ(te.stopCode([&] { translator::loadDictionary(te.env, "", *d); }), -1);
  return rowsOf(*d);
}

struct Slovarh {
  std::unique_ptr<translator::Dictionary> d = std::make_unique<translator::Dictionary>();
  Glosses glosses;
  LoadReport report;
};

// Takes the steps of loadSlovarh from bytes in hand, without a file system and without the warning
// for a dictionary that has no entries.
Slovarh loadSlovarhBytes(const std::string& file) {
  Slovarh s;
  EntryList rows;
  readSlovarhRows("slovarh.txt", file, translator::maxDictEntries, rows, s.report);
  fillDictionary(rows, *s.d, s.glosses, s.report);
  return s;
}

TEST(TranslatorData, SlovarhLoadsAsTheTranslatorLoadsIt) {
  // Forty characters are more than the 25 the translator's table keeps, so the cut is part of the
  // comparison.
  const std::string forty = "a translation of forty characters, whole";
  struct Case {
    const char* what;
    std::string file;
  };
  // In the last case the literal is split after \x1a because the b that follows is a hex digit and
  // would be taken into the escape.
  const std::vector<Case> cases = {
      {"the example dictionary", testing::readExample("slovarh.txt")},
      {"comments, blank lines, a leading blank, tabs, a long translation",
       ";c\r\n\r\n \t\r\n ;abc v xyz\r\nab\tnoun  " + forty + "  \r\nab v w\nab n x\rz n y\r\n"},
      {"colliding entries in the order the sort leaves them", "b n one\nb n two\na n first\nb n three\n"},
      {"a line past 255 bytes", "k n " + std::string(300, 't') + "\n"},
      {"a byte 26 ends the file",
       "a n x\r\n\x1a"
       "b n y\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Slovarh mine = loadSlovarhBytes(c.file);
    // Asks for ok() and not for an empty report, since colliding entries such as the three "b n"
    // lines bring warnings, which leave ok() true.
    EXPECT_TRUE(mine.report.ok());
    // Rows carry sourceOrder, so entries with equal keys must also come out of the sort in the
    // translator's order.
    EXPECT_EQ(rowsOf(*mine.d), translatorsTable(c.file));
  }
}

TEST(TranslatorData, SlovarhKeepsTheWholeTranslationAndReportsWithoutStopping) {
  const std::string forty = "a translation of forty characters, whole";
  const Slovarh s = loadSlovarhBytes("k n " + forty + "\r\nk\r\nk v\r\nk n again\r\n");
  EXPECT_EQ(
      texts(s.report),
      (std::vector<std::string>{
          "slovarh.txt:2: an entry has three fields (headword, class, translation); this line has fewer",
          "slovarh.txt:3: an entry has three fields (headword, class, translation); this line has fewer",
          "slovarh.txt:4: warning: k (k) with class n is also the entry of slovarh.txt:1, the one the lookup "
          "finds; this one is never found",
      }));
  ASSERT_EQ(s.d->n_slov, 2);
  // The table holds the first 25 characters, "a translation of forty ch", while the glosses keep
  // all forty for the same entry number.
  EXPECT_EQ(s.d->entries[1].translation.view(), forty.substr(0, 25));
  EXPECT_EQ(fullTranslation(*s.d, s.glosses, 1), forty);

  // With room for 255 characters the table itself holds the whole translation.
  constexpr translator::Capacities wide{
      .dictEntries = 4, .rules = 1, .translationLength = 255, .dictSlots = 16};
  translator::BasicDictionary<wide> w;
  Glosses glosses;
  platform::MemoryFileSystem fs;
  fs.put("slovarh.txt", "k n " + forty + "\r\n");
  EXPECT_TRUE(loadSlovarh(fs, "slovarh.txt", w, glosses).ok());
  EXPECT_EQ(w.entries[1].translation.view(), forty);
  EXPECT_EQ(texts(loadSlovarh(fs, "nowhere/slovarh.txt", w, glosses)),
            (std::vector<std::string>{"nowhere/slovarh.txt: no such file"}));
  // A file that cannot be read still leads to a fill from an empty row list, so the entry of the
  // load before is gone.
  EXPECT_EQ(w.n_slov, 0);
}

// The entry past the capacity is refused at its line, counting the lines
// that are no entry, and no line after it is read.
TEST(TranslatorData, TheSlovarhEntryPastTheCapacityIsRefusedAtItsLine) {
  constexpr translator::Capacities two{.dictEntries = 2, .rules = 1, .translationLength = 25, .dictSlots = 8};
  translator::BasicDictionary<two> d;
  Glosses glosses;
  platform::MemoryFileSystem fs;
  fs.put("slovarh.txt", "a n x\r\n;c\r\n\r\nb n y\r\nc n z\r\nd\r\nd n w\r\n");
  const LoadReport r = loadSlovarh(fs, "slovarh.txt", d, glosses);
  EXPECT_EQ(texts(r), (std::vector<std::string>{"slovarh.txt:5: more than 2 entries, the table's capacity"}));
  EXPECT_FALSE(r.ok());
  // The entries accepted before the refusal stay in the table.
  EXPECT_EQ(d.n_slov, 2);
}

// A data file without a single rule or entry is no error, but the run would
// translate nothing or next to nothing: a warning says so. A file whose
// lines are all damaged has its errors instead.
TEST(TranslatorData, ADictionaryOrRuleFileWithoutEntriesOrRulesIsWarnedOf) {
  const std::string noEntries =
      "slovarh.txt: warning: the dictionary holds no entries; no word is translated";
  const std::string noRules =
      "pravila.txt: warning: the file holds no rules; words are looked up only as they stand";
  const std::string damagedEntry =
      "slovarh.txt:1: an entry has three fields (headword, class, translation); this line has fewer";
  const std::string damagedRule =
      "pravila.txt:1: a rule has five fields (condition, pattern, new tags, template, procedure)";
  // The same bytes are loaded once as a dictionary and once as a rule file, each with its own
  // expected texts.
  struct Case {
    std::string file;
    std::vector<std::string> dictionary, rules;
  };
  // In the last case "ab" is too short for either format. It gives each file one error and no
  // warning about being empty, because a damaged line still counts as an attempt at an entry or a
  // rule.
  const Case cases[] = {
      {"", {noEntries}, {noRules}},
      {";only a comment\r\n\r\n", {noEntries}, {noRules}},
      {"\x1a"
       "a n x\r\n",
       {noEntries},
       {noRules}},
      {"ab\r\n;c\r\n", {damagedEntry}, {damagedRule}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.file));
    platform::MemoryFileSystem fs;
    fs.put("slovarh.txt", c.file);
    fs.put("pravila.txt", c.file);
    auto d = std::make_unique<translator::Dictionary>();
    Glosses glosses;
    const LoadReport dictionary = loadSlovarh(fs, "slovarh.txt", *d, glosses);
    EXPECT_EQ(texts(dictionary), c.dictionary);
    auto t = std::make_unique<translator::RuleTable>();
    const LoadReport rules = loadRuleFile(fs, "pravila.txt", *t);
    EXPECT_EQ(texts(rules), c.rules);
  }
}

// The order here is not the file's, where the pattern comes before the new tags. All the fields
// are strings, so a swap in fieldsOf, which fills them by position, would still compile.
struct RuleFields {
  std::string cond, newTags, pattern, template_, procedure;
  friend bool operator==(const RuleFields&, const RuleFields&) = default;
};

template <translator::Capacities C>
std::vector<RuleFields> fieldsOf(const translator::BasicRuleTable<C>& t) {
  std::vector<RuleFields> out;
  // Rules count from 1, like dictionary entries.
  for (int r = 1; r <= t.n_pravil; ++r) {
    const translator::Rule& x = t.rules[r];
    out.push_back({x.condTags.str(), x.newTags.str(), x.pattern.str(), x.template_.str(), x.procedure.str()});
  }
  return out;
}

TEST(TranslatorData, RulesLoadAsTheTranslatorLoadsThem) {
  // The second text tries the line cutting: leading blanks, tabs between fields, text after the
  // fifth field, a 14-character condition and a 30-character pattern. Both loaders must treat
  // these alike.
  const std::vector<std::string> files = {
      testing::readExample("pravila.txt"),
      ";c\r\n\r\n  x.........\t*s   n......... * . extra\r\n ;x p q r Name\r\nabcdefghijklmn " +
          std::string(30, 'p') + " g h .\r\n",
  };
  for (const std::string& file : files) {
    translator::testing::TestFiles te;
    te.fs.put("pravila.txt", file);
    auto theirs = std::make_unique<translator::RuleTable>();
    // An assertion and not an expectation, because a table the translator stopped halfway through
    // is nothing to compare with.
    ASSERT_EQ(te.stopCode([&] { translator::loadRules(te.env, "", *theirs, nullptr); }), -1);
    auto mine = std::make_unique<translator::RuleTable>();
    LoadReport report;
    readRules("pravila.txt", file, *mine, report);
    // Stricter than ok(): not even a warning may appear.
    EXPECT_TRUE(report.diagnostics.empty());
    EXPECT_EQ(fieldsOf(*mine), fieldsOf(*theirs));
  }
}

TEST(TranslatorData, SuspiciousRulesAndRulesPastTheCapacityAreReported) {
  constexpr translator::Capacities two{.dictEntries = 1, .rules = 2, .translationLength = 25, .dictSlots = 4};
  translator::BasicRuleTable<two> t;
  LoadReport report;
  readRules("pravila.txt",
            "a b c d .x\r\n;c\r\na b c\r\na b c d .\r\na b c d Name\r\na b c d .\r\na b c d .\r\n", t,
            report);
  EXPECT_EQ(
      texts(report),
      (std::vector<std::string>{
          "pravila.txt:1: suspicious rule: the procedure '.x' is neither '.' nor a name that begins with a "
          "letter",
          "pravila.txt:3: a rule has five fields (condition, pattern, new tags, template, procedure)",
          "pravila.txt:6: more than 2 rules, the table's capacity",
      }));
  EXPECT_EQ(t.n_pravil, 2);
  EXPECT_EQ(t.rules[2].procedure.view(), "Name");
}

TEST(TranslatorData, CodeTableLoadsAsTheTranslatorLoadsIt) {
  struct Case {
    const char* what;
    std::string source, target;
  };
  // Pairs go line by line and byte by byte. In the fourth case "ab" against "xy" maps a to x and b
  // to y, while c, d, e and f have no target line and keep their own values. In the last case byte
  // 26 hides "zw", so "cd" maps nothing.
  const std::vector<Case> cases = {
      {"the example table", testing::readExample("arab0.r"), testing::readExample("arab1.r")},
      {"a later pair wins, a short target leaves bytes as they were", "head\r\n^$^ \r\n^$^\r\nabc\r\nab\r\n",
       "^$^\r\nxyz\r\nq\r\n"},
      {"extra target lines are ignored, an empty source line does nothing", "^$^\r\n\r\nk\r\n",
       "h\r\n^$^\r\nzz\r\nm\r\nn\r\n"},
      {"source lines past the last target line map nothing", "^$^\r\nab\r\ncd\r\nef\r\n", "^$^\r\nxy\r\n"},
      {"a byte 26 ends the target's lines", "^$^\r\nab\r\ncd\r\n",
       "^$^\r\nxy\r\n\x1a"
       "zw\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    translator::testing::TestFiles te;
    te.fs.put("arab0.r", c.source);
    te.fs.put("arab1.r", c.target);
    translator::CodeTable theirs{};
    // The path is empty, so the translator finds the two files by the bare names they were put
    // under.
    ASSERT_EQ(te.stopCode([&] { translator::loadCodeTable(te.env, "", theirs); }), -1);
    translator::CodeTable mine{};
    LoadReport report;
    readCodeTable("arab0.r", c.source, "arab1.r", c.target, mine, report);
    EXPECT_TRUE(report.diagnostics.empty());
    EXPECT_EQ(mine, theirs);
  }
}

TEST(TranslatorData, ACodeTableFileWithoutPairLinesIsAnErrorNotAWait) {
  platform::MemoryFileSystem fs;
  // The head ends properly, but no pair line comes after it.
  fs.put("arab0.r", "comment\r\n^$^\r\n");
  fs.put("arab1.r", "^$^\r\nx\r\n");
  translator::CodeTable table{};
  // Filled with a value that is not the identity, so the check of 'x' below proves that the failed
  // load rewrote the table.
  table.fill(7);
  EXPECT_EQ(texts(loadCodeTableFiles(fs, "arab0.r", "arab1.r", table)),
            (std::vector<std::string>{"arab0.r: no line follows a line \"^$^\" (the end of the head)"}));
  EXPECT_EQ(table['x'], 'x');
  // Only the missing file is named: when either file cannot be read, neither is parsed, so the bad
  // head of arab0.r goes unreported this time.
  EXPECT_EQ(texts(loadCodeTableFiles(fs, "arab0.r", "none.r", table)),
            (std::vector<std::string>{"none.r: no such file"}));
}

}  // namespace
}  // namespace gloss
