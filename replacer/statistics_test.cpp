/*
 * Checks the exact text of single lines, from an empty pattern to a count wider than its column,
 * and then that a three-pair table prints in order and stops at pairCount.
 */
#include "replacer/statistics.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/memory_console.hpp"

namespace replacer {
namespace {

TEST(StatisticsLine, ShowsThePatternInTenColumnsAndTheCountInFive) {
  struct Case {
    std::string pattern;
    std::uint64_t hits;
    std::string line;
  };
  // Bytes from 128 up pass unchanged while \x1a becomes a point, and a count of six or more digits
  // widens the line instead of being cut.
  const std::vector<Case> cases = {
      {"", 12, "          /    12"},
      {"abcdefghij", 3, "abcdefghij/     3"},
      {"abcdefghijklmno", 99999, "abcdefghij/ 99999"},
      {"\r\n", 7, "..        /     7"},
      {"\xc7\xe1\x1a", 1, "\xc7\xe1.       /     1"},
      {"ab", 0, "ab        /     0"},
      {"ab", 123456, "ab        / 123456"},
      {"ab", 5000000000ULL, "ab        / 5000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(statisticsLine(PairText(c.pattern), c.hits), c.line);
}

TEST(PrintStatistics, WritesOneLinePerPairInTableOrder) {
  auto state = std::make_unique<ReplacerState>();
  state->table.pairCount = 3;
  state->table.pairs[0].pattern = "longer pattern one";
  // Cut to ten bytes, this pattern and the one before look the same, so only their counts 2 and 0
  // show the order.
  state->table.pairs[1].pattern = "longer pattern two";
  state->table.pairs[2].pattern = "";
  state->pairHits[0] = 2;
  state->pairHits[3] = 9;  // past pairCount: not shown
  platform::MemoryConsole console;
  printStatistics(*state, console);
  EXPECT_EQ(console.output(), "longer pat/     2\r\nlonger pat/     0\r\n          /     0\r\n");
}

}  // namespace
}  // namespace replacer
