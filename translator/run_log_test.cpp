/*
 * Checks the rounding of the ratio by itself and the run log byte for byte on an in-memory file
 * system. The log tests fill the counters and the dictionary of a fresh state by hand, with no
 * loader or run behind them, call writeProtocol and compare the file it leaves. The last test
 * makes a write fail and looks at what the thrown stop carries.
 */
#include "translator/run_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/test_env.hpp"

namespace translator {
namespace {

using testing::TestEnv;

TEST(RatioText, RoundsToTheNearestStepFromTheIntegers) {
  struct Case {
    std::int32_t translated, words;
    std::string want;
  };
  // 1/20000 gives (20000 + 20000) / 40000 = 1 step, while 1/20001 gives 40001 / 40002 = 0. The
  // cases near 2147483647 overflow unless the product is formed in 64 bits.
  const std::vector<Case> cases = {
      {0, 0, "0.0000"},
      {3, 4, "0.7500"},
      {2, 3, "0.6667"},
      {1, 3, "0.3333"},
      {5, 5, "1.0000"},
      {0, 7, "0.0000"},
      {1, 20000, "0.0001"},  // exactly half a step up: 0.00005
      {1, 20001, "0.0000"},
      {1, 16, "0.0625"},
      {3, 80000, "0.0000"},  // 0.0000375
      {1, 8, "0.1250"},
      {7, 160000, "0.0000"},  // 0.00004375
      {2147483646, 2147483647, "1.0000"},
      {1073741823, 2147483647, "0.5000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ratioText(c.translated, c.words), c.want) << c.translated << "/" << c.words;
}

// Appends at the next free position without sorting, so callers add entries in sorted order
// themselves; order is the entry's place in the dictionary file, counted from 1.
void addEntry(Dictionary& d, const std::string& word, char cls, const std::string& translation, int order,
              std::uint32_t uses) {
  const int i = ++d.n_slov;
  d.entries[i].key.word = word;
  std::string tags(10, '.');
  tags[0] = cls;
  d.entries[i].key.tags = tags;
  d.entries[i].translation = translation;
  d.sourceOrder[i] = static_cast<std::int16_t>(order);
  d.useCount[i] = uses;
}

TEST(WriteProtocol, SummaryAndEntriesInFileOrder) {
  TestEnv te;
  TranslatorState& s = *te.state;
  s.wordCount = 4;
  s.translatedCount = 3;
  // Sorted table; file order is z (1), abc (2), \xE0 (3).
  addEntry(s.dictionary, "abc", 'n', "book", 2, 7);
  // Six digits of uses in a column five wide: the number is written whole and the line grows by
  // one.
  addEntry(s.dictionary, "z", 'v', std::string(25, 't'), 1, 100000);
  addEntry(s.dictionary, std::string(25, '\xE0'), 'x', std::string(25, 'u'), 3, 0);
  writeProtocol(s);
  // "z v " + 25 t = 29 characters: 16 filling blanks; "abc n book" = 10: 35 blanks;
  // 25 + 3 + 25 = 53 characters: no filling blank.
  const std::string want = std::string("Wsego slow, slow s perew., otno[.: ") + "    4     3 0.7500\r\n" +
                           "z v " + std::string(25, 't') + std::string(16, ' ') + "    1 100000\r\n" +
                           "abc n book" + std::string(35, ' ') + "    2     7\r\n" + std::string(25, '\xE0') +
                           " x " + std::string(25, 'u') + "    3     0\r\n";
  EXPECT_EQ(te.fs.get("protokol.txt"), want);
}

TEST(WriteProtocol, EmptyDictionaryAndLargeCounts) {
  struct Case {
    std::int32_t words, translated;
    std::string summary;
  };
  // 99999/100000 comes to 10000.4 steps and so prints as 1.0000 although one word was missed.
  const std::vector<Case> cases = {
      {0, 0, "    0     0 0.0000"},
      {100000, 99999, "100000 99999 1.0000"},
      {2147483647, 1, "2147483647     1 0.0000"},
  };
  for (const auto& c : cases) {
    TestEnv te;
    te.state->dataDir = "d/";
    te.state->wordCount = c.words;
    te.state->translatedCount = c.translated;
    // Longer than the new log, so any remainder of the old text would show in the comparison.
    te.fs.put("d/protokol.txt", "older and longer text");
    writeProtocol(*te.state);
    EXPECT_EQ(te.fs.get("d/protokol.txt"), "Wsego slow, slow s perew., otno[.: " + c.summary + "\r\n");
  }
}

TEST(WriteProtocol, WriteFailureNamesTheLog) {
  TestEnv te;
  te.fs.failCall(platform::FsOp::write, "protokol.txt", 1, 101);
  try {
    writeProtocol(*te.state);
    ADD_FAILURE() << "no stop";
  } catch (const platform::Stop& s) {
    EXPECT_EQ(s.exitCode, 101);
    // The stop names the bare file, as writeProtocol passes it apart from the path with the data
    // folder.
    EXPECT_EQ(s.fileName, "protokol.txt");
  }
}

}  // namespace
}  // namespace translator
