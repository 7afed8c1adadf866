/*
 * Loads dictionary texts from in-memory files and compares the table, the console text, the waits
 * and the exit code. A fresh DictionaryRun for each load keeps files, console and table together,
 * and rows then copies the filled places into plain values that a failed check can print. Source
 * order is part of a row, so entries with equal keys can be told apart and the order the sort
 * leaves them in is pinned down.
 */
#include "translator/dictionary/dictionary.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "translator/format/test_files.hpp"

namespace translator {
namespace {

// slovarh.txt loaded from the files of an in-memory data folder.
struct DictionaryRun : testing::TestFiles {
  using TestFiles::TestFiles;
  // The exit code of the loader's stop, or -1 when it returned.
  int load(const std::string& dataDir = "") {
    return stopCode([&] { loadDictionary(env, dataDir, *dictionary); });
  }
  std::unique_ptr<Dictionary> dictionary = std::make_unique<Dictionary>();
};

struct Row {
  std::string word, tags, translation;
  int sourceOrder;
};

// Call it after a load that returned: it reads places 1 to n_slov and checks on the way that no
// use has been counted yet.
std::vector<Row> rows(const Dictionary& d) {
  std::vector<Row> out;
  for (int i = 1; i <= d.n_slov; ++i) {
    const auto& e = d.entries[i];
    out.push_back({e.key.word.str(), e.key.tags.str(), e.translation.str(), d.sourceOrder[i]});
    EXPECT_EQ(d.useCount[i], 0u);
  }
  return out;
}

bool operator==(const Row& a, const Row& b) {
  return a.word == b.word && a.tags == b.tags && a.translation == b.translation &&
         a.sourceOrder == b.sourceOrder;
}

// gtest finds this operator through the namespace of Row and uses it to print the rows when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.word << "|" << r.tags << "|" << r.translation << "|" << r.sourceOrder << "}";
}

std::string tags(char cls) {
  std::string t(10, '.');
  t[0] = cls;
  return t;
}

// The whole console text of a load of n entries without a collision; a single report in between
// would break the comparison.
std::string quiet(int n) {
  return "n_slov=" + std::to_string(n) + "\r\nOtsortir. slovarh.\r\nProwerili nesowpadenie slow.\r\n";
}

TEST(LoadDictionary, LinesFieldsAndOrder) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<Row> want;
  };
  // The last case counts bytes: 250 w, a blank, n and a blank make 253, so just ab of the
  // translation fits into 255. In the byte order case B (0x42) comes before a (0x61), and 0x80
  // comes last because bytes compare as unsigned.
  const std::vector<Case> cases = {
      {"comments and empty lines only", ";a n b\r\n\r\n;\r\n\n", {}},
      {"empty file", "", {}},
      {"leading blank makes ; a word", " ;abc v xyz\r\n", {{";abc", tags('v'), "xyz", 1}}},
      {"second field noun", "abc noun book\r\n", {{"abc", tags('n'), "book", 1}}},
      {"four fields keep the rest", "p q r s\r\n", {{"p", tags('q'), "r s", 1}}},
      {"trailing blanks stay", "p q r s  \r\n", {{"p", tags('q'), "r s  ", 1}}},
      {"tabs and runs of blanks", "\t abc  nx\tde f\r\n", {{"abc", tags('n'), "de f", 1}}},
      {"tab inside translation", "a n b\tc\n", {{"a", tags('n'), "b\tc", 1}}},
      {"30-character fields are cut to 25",
       std::string(30, 'w') + " n " + std::string(30, 't') + "\r\n",
       {{std::string(25, 'w'), tags('n'), std::string(25, 't'), 1}}},
      {"file order z x y",
       "z n 1\r\nx n 2\r\ny n 3\r\n",
       {{"x", tags('n'), "2", 2}, {"y", tags('n'), "3", 3}, {"z", tags('n'), "1", 1}}},
      {"byte order: prefix, case, high bytes",
       "\x80 n h\r\nabc n 2\r\nab n 1\r\nB n u\r\nb n l\r\n",
       {{"B", tags('n'), "u", 4},
        {"ab", tags('n'), "1", 3},
        {"abc", tags('n'), "2", 2},
        {"b", tags('n'), "l", 5},
        {"\x80", tags('n'), "h", 1}}},
      {"same word, classes sorted",
       "k v verb\r\nk n noun\r\n",
       {{"k", tags('n'), "noun", 2}, {"k", tags('v'), "verb", 1}}},
      {"blank-only lines are passed over",
       "a n 1\r\n \t \r\nb n 2\r\n",
       {{"a", tags('n'), "1", 1}, {"b", tags('n'), "2", 2}}},
      {"CR, LF and CR LF line ends; Ctrl-Z ends the file",
       "a n 1\rb n 2\nc n 3\r\n\x1a"
       "d n 4\r\n",
       {{"a", tags('n'), "1", 1}, {"b", tags('n'), "2", 2}, {"c", tags('n'), "3", 3}}},
      {"only the first 255 bytes of a line count",
       std::string(250, 'w') + " n abcdefgh\r\n",
       {{std::string(25, 'w'), tags('n'), "ab", 1}}},
  };
  for (const auto& c : cases) {
    DictionaryRun te;
    te.fs.put("slovarh.txt", c.file);
    EXPECT_EQ(te.load(), -1) << c.name;
    EXPECT_EQ(rows(*te.dictionary), c.want) << c.name;
    EXPECT_EQ(te.console.output(), quiet(static_cast<int>(c.want.size()))) << c.name;
    EXPECT_EQ(te.console.waits(), 0) << c.name;
  }
}

TEST(LoadDictionary, CollisionsAreReportedAndKept) {
  DictionaryRun te("\n\n\n");
  te.fs.put("slovarh.txt", "k n one\r\nk n two\r\nk v other\r\na n x\r\nk n three\r\n");
  EXPECT_EQ(te.load(), -1);
  // The exchange sort, worked by hand over (k n one)1 (k n two)2 (k v other)3 (a n x)4 (k n three)5:
  // i=1 swaps with 4 -> a, (k n two), (k v other), (k n one), (k n three);
  // i=3 swaps with 4 -> (k n one) at 3, (k v other) at 4; i=4 swaps with 5 -> (k n three) at 4.
  const std::vector<Row> want = {{"a", tags('n'), "x", 4},
                                 {"k", tags('n'), "two", 2},
                                 {"k", tags('n'), "one", 1},
                                 {"k", tags('n'), "three", 5},
                                 {"k", tags('v'), "other", 3}};
  // The equal keys come out with source order 2, 1, 5, so a stable sort, which would give 1, 2, 5,
  // does not pass here.
  EXPECT_EQ(rows(*te.dictionary), want);
  const std::string n = tags('n');
  const std::string report = "W dann. wersii treb. ob'ed. w odnu statx; !\r\n";
  // Each report names a pair of neighbours, so the entry one is printed twice: second in the first
  // report and first in the next.
  EXPECT_EQ(te.console.output(),
            "n_slov=5\r\nOtsortir. slovarh.\r\n"
            "k " +
                n + " two\r\nk " + n + " one\r\n" + report + "k " + n + " one\r\nk " + n + " three\r\n" +
                report + "Prowerili nesowpadenie slow.\r\n");
  EXPECT_EQ(te.console.waits(), 2);
}

TEST(LoadDictionary, SingleCollisionWaitsOnceEvenWithoutInput) {
  DictionaryRun te;  // standard input at its end: the wait ends at once
  // The classes n and nn give the same tags, because just the first letter of the field goes into
  // the key.
  te.fs.put("slovarh.txt", "k n a\r\nk nn b\r\n");
  EXPECT_EQ(te.load(), -1);
  EXPECT_EQ(te.console.waits(), 1);
  EXPECT_EQ(te.dictionary->n_slov, 2);
}

TEST(LoadDictionary, StopsOnDamagedLinesAndAtCapacity) {
  std::string full;
  for (int i = 0; i < maxDictEntries; ++i) full.append("w").append(std::to_string(i)).append(" n t\r\n");
  struct Case {
    const char* name;
    std::string file;
    std::string out;
  };
  // The count line is missing from these outputs because the stop comes while lines are still
  // being read. The comment after the 500th entry adds nothing, so the data line after it is the
  // one that finds the table full.
  const std::vector<Case> cases = {
      {"one field", "a n 1\r\nabc\r\n", "podozr. stroka slowarq: /abc/ !!!\r\n"},
      {"two fields and blanks", "abc n  \r\n", "podozr. stroka slowarq: /abc n  / !!!\r\n"},
      {"501st data line", full + ";comment\r\nextra n t\r\n", "Slowarx perepolnen: bolee 500 statej !!!\r\n"},
  };
  for (const auto& c : cases) {
    DictionaryRun te;
    te.fs.put("slovarh.txt", c.file);
    EXPECT_EQ(te.load(), 0) << c.name;
    EXPECT_EQ(te.console.output(), c.out) << c.name;
    EXPECT_EQ(te.console.waits(), 1) << c.name;
  }
}

TEST(LoadDictionary, ExactlyFiveHundredEntriesLoad) {
  std::string full;
  // Adding 1000 gives each number four digits, so byte order equals number order and w1499 ends
  // last. With plain numbers w99 would come after w499.
  for (int i = 0; i < maxDictEntries; ++i)
    full.append("w").append(std::to_string(1000 + i)).append(" n t\r\n");
  DictionaryRun te;
  // The empty line and the comment after the last entry must not count against the capacity.
  te.fs.put("slovarh.txt", full + "\r\n;done\r\n");
  EXPECT_EQ(te.load(), -1);
  EXPECT_EQ(te.console.output(), quiet(500));
  EXPECT_EQ(te.dictionary->entries[500].key.word.view(), "w1499");
}

TEST(LoadDictionary, FileFailures) {
  struct Case {
    const char* name;
    platform::FsOp op;
    int code;
  };
  const std::vector<Case> cases = {
      {"missing", platform::FsOp::open, 0},
      {"read fails", platform::FsOp::read, 100},
      {"access denied", platform::FsOp::open, 5},
  };
  for (const auto& c : cases) {
    DictionaryRun te;
    // Code 0 marks the case where the file is never put there; the open then fails by itself, with
    // the code 2 expected below.
    if (c.code != 0) {
      te.fs.put("slovarh.txt", "a n b\r\n");
      te.fs.failCall(c.op, "slovarh.txt", 1, c.code);
    }
    try {
      loadDictionary(te.env, "", *te.dictionary);
      ADD_FAILURE() << c.name << ": no stop";
    } catch (const platform::Stop& s) {
      EXPECT_TRUE(s.ioFailure) << c.name;
      EXPECT_EQ(s.exitCode, c.code == 0 ? 2 : c.code) << c.name;
      EXPECT_EQ(s.fileName, "slovarh.txt") << c.name;
    }
    // Even a failed read prints nothing, since the first console line waits for the end of the
    // file.
    EXPECT_EQ(te.console.output(), "") << c.name;
  }
}

TEST(LoadDictionary, ReadsFromTheDataFolder) {
  DictionaryRun te;
  // The folder is joined to the file name as it stands, so it must bring its own slash.
  te.fs.put("data/slovarh.txt", "a n b\r\n");
  EXPECT_EQ(te.load("data/"), -1);
  EXPECT_EQ(te.dictionary->n_slov, 1);
}

}  // namespace
}  // namespace translator
