// replacer on hostile inputs, end to end: a table all of whose pairs match at
// every byte, 600 pairs of 38 bytes over 10 MB, lines of 100000 bytes in the
// table and the input, NUL and byte 26, and odd file names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/sandbox.hpp"
#include "tests/hostile/hostile.hpp"

namespace {

using hostile::bigSize;
using hostile::repeat;
using hostile::rightAligned;

std::string padded(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string echoLine(const std::string& pattern, const std::string& replacement) {
  std::string line = "/";
  line += padded(pattern, 38);
  line += '/';
  line += padded(replacement, 38);
  line += "/\r\n";
  return line;
}

std::string statLine(const std::string& pattern, std::uint64_t hits) {
  return padded(pattern.substr(0, 10), 10) + "/ " + rightAligned(hits, 5) + "\r\n";
}

struct Table {
  std::string file = "ZAMENA\r\n^$^\r\n";
  std::vector<std::pair<std::string, std::string>> pairs;
  void add(const std::string& p, const std::string& r) {
    file += p + "\r\n" + r + "\r\n";
    pairs.emplace_back(p, r);
  }
  // What a successful load shows (no byte below 32 in the pairs).
  std::string echo() const {
    std::string s = "ZAMENA\r\n^$^\r\n";
    for (std::size_t k = 0; k < pairs.size() && k < 12; ++k) s += echoLine(pairs[k].first, pairs[k].second);
    if (pairs.size() > 12) s += "...\r\n";
    return s + "n=" + std::to_string(pairs.size()) + "\r\n";
  }
};

struct Result {
  harness::RunResult run;
  std::string output;
};

Result runOn(const std::string& table, const std::string& input, const std::string& key = "-co") {
  harness::Sandbox sb;
  sb.write("t.zam", table);
  sb.write("in.txt", input);
  Result r{sb.run(PROGRAM_PATH, {key, "t.zam", "in.txt", "out.txt"}), {}};
  if (sb.exists("out.txt")) r.output = sb.read("out.txt");
  return r;
}

// Patterns of 38, 37, ... 1 letters a, over and over, each replaced by
// itself: on a text of letters a every pair matches at every byte, and the
// first one in the table wins.
TEST(ReplacerHostile, EveryPairMatchesAtEveryByte) {
  Table t;
  for (int k = 0; k < 600; ++k) {
    const std::string p(static_cast<std::size_t>(38 - k % 38), 'a');
    t.add(p, p);
  }
  const std::string input(bigSize, 'a');
  std::string stats;
  for (int k = 0; k < 600; ++k) {
    // Byte i (i < 38) finds only the first pattern of length i; from byte 38
    // on the first pair matches.
    const std::uint64_t hits = k == 0 ? bigSize - 37 : k < 38 ? 1 : 0;
    stats += statLine(t.pairs[static_cast<std::size_t>(k)].first, hits);
  }
  const Result r = runOn(t.file, input);
  ASSERT_FALSE(r.run.timedOut);
  EXPECT_EQ(r.run.exitCode, 0);
  EXPECT_EQ(r.run.out, t.echo() + "Please wait...\r\n" + stats);
  EXPECT_TRUE(r.output == input);
}

// 600 distinct patterns of 38 bytes, each replaced by 38 other bytes, over
// 10 MB of text in which they follow each other.
TEST(ReplacerHostile, SixHundredLongestPairs) {
  Table t;
  auto name = [](int k) {
    return std::string{static_cast<char>('A' + k / 26), static_cast<char>('a' + k % 26)};
  };
  for (int k = 0; k < 600; ++k)
    t.add("#" + std::string(35, 'z') + name(k), "<" + std::string(35, 'R') + name(k));
  const std::size_t blocks = bigSize / 40;
  std::string input;
  std::string expected;
  std::vector<std::uint64_t> hits(600, 0);
  for (std::size_t j = 0; j < blocks; ++j) {
    const int k = static_cast<int>(j % 600);
    input += t.pairs[static_cast<std::size_t>(k)].first + "\r\n";
    expected += t.pairs[static_cast<std::size_t>(k)].second + "\r\n";
    ++hits[static_cast<std::size_t>(k)];
  }
  std::string stats;
  for (int k = 0; k < 600; ++k) stats += statLine(t.pairs[static_cast<std::size_t>(k)].first, hits[k]);
  const Result r = runOn(t.file, input);
  ASSERT_FALSE(r.run.timedOut);
  EXPECT_EQ(r.run.exitCode, 0);
  EXPECT_EQ(r.run.out, t.echo() + "Please wait...\r\n" + stats);
  EXPECT_TRUE(r.output == expected);
}

TEST(ReplacerHostile, LinesOf100000Bytes) {
  const std::string longHead = "ZAMENA" + std::string(99994, 'x');
  const std::string longComment(100000, 'c');
  // Header and comments are shown as their first 100 bytes; the pairs load.
  {
    const std::string table = longHead + "\r\n" + longComment + "\r\n^$^\r\nab\r\nX\r\n";
    const std::string input = repeat(repeat("ab", 50000) + "\r\n", bigSize / 100002);
    const Result r = runOn(table, input, "-c");
    EXPECT_EQ(r.run.exitCode, 0);
    EXPECT_EQ(r.run.out, longHead.substr(0, 100) + "\r\n" + longComment.substr(0, 100) + "\r\n^$^\r\n" +
                             echoLine("ab", "X") + "n=1\r\nPlease wait...\r\n");
    EXPECT_TRUE(r.output == repeat(std::string(50000, 'X') + "\r\n", bigSize / 100002));
  }
  // A pattern line of 100000 bytes is too long: its first 255 bytes are shown.
  {
    std::string longPattern;
    for (int i = 0; i < 100000; ++i) longPattern += static_cast<char>('a' + i % 26);
    const Result r = runOn("ZAMENA\r\n^$^\r\n" + longPattern + "\r\nx\r\n", "text", "-c");
    EXPECT_EQ(r.run.exitCode, 0);
    EXPECT_EQ(r.run.out, "ZAMENA\r\n^$^\r\nSlishk. dlinn. stroka:\r\n" + longPattern.substr(0, 255) +
                             "\r\nVlazit:\r\n" + longPattern.substr(0, 38) +
                             "\r\nMaks. dlina=38; esli treb. >, nado peretranslir.!!!\r\n");
    EXPECT_EQ(r.output, "");
  }
}

TEST(ReplacerHostile, NulAndByte26) {
  struct Case {
    const char* what;
    std::string table;
    std::string key;
    std::string input;
    std::string out;
    std::string output;
  };
  const std::string nul(1, '\0');
  const std::vector<Case> cases = {
      {"NUL in a pattern and in the text", "ZAMENA\r\n^$^\r\n" + nul + "\r\n<0>\r\n", "-c",
       "a" + nul + "b" + nul + nul + "\x1a" + "c",
       "ZAMENA\r\n^$^\r\n" + echoLine(".", "<0>") + "n=1\r\nPlease wait...\r\n",
       "a<0>b<0><0>\x1a"
       "c"},
      {"byte 26 written as an escape", "ZAMENA h\r\n^$^\r\n$1A\r\n^Z\r\n", "-c", "x\x1ay\x1a",
       "ZAMENA h\r\n^$^\r\n" + echoLine(".", "^Z") + "n=1\r\nPlease wait...\r\n", "x^Zy^Z"},
      {"byte 26 ends the table", "ZAMENA\r\n^$^\r\na\r\nb\x1a\r\nc\r\nd\r\n", "-c", "abcd",
       "ZAMENA\r\n^$^\r\n" + echoLine("a", "b") + "n=1\r\nPlease wait...\r\n", "bbcd"},
      {"byte 26 before the marker", "ZAMENA\r\ncomment\x1a\r\n^$^\r\na\r\nb\r\n", "-c", "a",
       "ZAMENA\r\ncomment\r\nOts. ^$^ !!!\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = runOn(c.table, c.input, c.key);
    EXPECT_EQ(r.run.exitCode, 0);
    EXPECT_EQ(r.run.out, c.out);
    EXPECT_EQ(r.output, c.output);
  }
}

// The run log is only appended to: an end-of-file mark in its last 128 bytes
// is cut off with what follows it, one further back stays, NUL bytes stay.
TEST(ReplacerHostile, NulAndByte26InTheRunLog) {
  const std::string nul(1, '\0');
  const std::string line = " / zamena -c t.zam in.txt out.txt  \r\n";
  struct Case {
    const char* what;
    std::string log;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"mark at the end", "old" + nul + "\r\n\x1a", "old" + nul + "\r\n"},
      {"mark with bytes after it", "old\r\n\x1a" + std::string(100, 'g'), "old\r\n"},
      {"mark further back than 128 bytes", "a\x1a" + std::string(200, 'b'), "a\x1a" + std::string(200, 'b')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Sandbox sb;
    sb.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
    sb.write("in.txt", "a");
    sb.write("runlog/protokol.txt", c.log);
    const harness::RunResult r = sb.run(PROGRAM_PATH, {"-c", "t.zam", "in.txt", "out.txt"});
    EXPECT_EQ(r.exitCode, 0);
    const std::string log = sb.read("runlog/protokol.txt");
    // The date part is 17 characters before " / ".
    ASSERT_EQ(log.size(), c.kept.size() + 17 + line.size());
    EXPECT_EQ(log.substr(0, c.kept.size()), c.kept);
    EXPECT_EQ(log.substr(c.kept.size() + 17), line);
  }
}

TEST(ReplacerHostile, OddFileNames) {
  const std::vector<std::vector<std::string>> names = {
      {"ta ble.zam", "in put.txt", "out put.txt"},
      {"-t.zam", "-in.txt", "-out.txt"},
      {"\xE9t\xE9.zam", "\xFF\xFE.txt", "\xD0\x9C\xD0\xB8\xD1\x80.txt"},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n[0]);
    harness::Sandbox sb;
    sb.write(n[0], "ZAMENA\r\n^$^\r\na\r\nb\r\n");
    sb.write(n[1], "banana");
    sb.mkdir("runlog");
    sb.write("runlog/protokol.txt", "");
    const harness::RunResult r = sb.run(PROGRAM_PATH, {"-c", n[0], n[1], n[2]});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "ZAMENA\r\n^$^\r\n" + echoLine("a", "b") + "n=1\r\nPlease wait...\r\n");
    EXPECT_EQ(sb.read(n[2]), "bbnbnb");
    // The log line carries the names as given.
    const std::string log = sb.read("runlog/protokol.txt");
    EXPECT_TRUE(log.ends_with(" / zamena -c " + n[0] + " " + n[1] + " " + n[2] + "  \r\n")) << log;
  }
}

}  // namespace
