/*
 * Loads whole tables from a file system in memory and compares what the console got, whether the
 * run stopped and which pairs came out. Most tests go through load(), which turns a stop into a
 * flag, so that one case list can check many tables. The console text is compared byte for byte,
 * so both the order of echo and message and the CR LF after each line count. The test of I/O
 * failures catches its stops itself, since load() expects a stop with exit code 0.
 */
#include "replacer/table_load.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace replacer {
namespace {

// An empty text as the echo shows it: a full column of blanks.
const std::string blanks38(38, ' ');

struct Loaded {
  std::string out;
  bool stopped = false;
  ReplacementTable table;
};

// Each call starts with a fresh file system and console, so no output carries over between cases.
// A stop that is an I/O failure fails the expectations in here, not in the calling test.
Loaded load(const std::string& bytes, bool hexKey = false) {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, {}};
  fs.put("t.zam", bytes);
  Loaded l;
  try {
    loadReplacementTable("t.zam", hexKey, env, l.table);
  } catch (const platform::Stop& s) {
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_FALSE(s.ioFailure);
    l.stopped = true;
  }
  // Taken after the catch, so that lines shown before a stop are included.
  l.out = console.output();
  return l;
}

// Goes by pairCount, as entries of the array past it are not part of the table.
std::vector<std::pair<std::string, std::string>> pairsOf(const ReplacementTable& t) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int k = 0; k < t.pairCount; ++k) {
    const auto& p = t.pairs[static_cast<std::size_t>(k)];
    pairs.emplace_back(p.pattern.str(), p.replacement.str());
  }
  return pairs;
}

TEST(LoadReplacementTable, StopsOnABadTableAfterEchoingWhatItRead) {
  const std::string line39 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLM";
  // The line is 39 bytes long, one too many: the message shows it whole, then its first 38 bytes,
  // which leave out the final M.
  const std::string longLineOut = "Slishk. dlinn. stroka:\r\n" + line39 + "\r\nVlazit:\r\n" +
                                  line39.substr(0, 38) +
                                  "\r\nMaks. dlina=38; esli treb. >, nado peretranslir.!!!\r\n";
  struct Case {
    const char* name;
    std::string table;
    std::string out;
  };
  // A line read at the end of the file is empty but still echoed, hence the blank line for the
  // empty file and for the header alone. In the case with LF alone, the whole file is one header
  // line, echoed with its LFs inside. A marker that is the last line counts as none. The two
  // digits in the hexval lines are the hex code of the wrong character: G is 47, x is 78.
  const std::vector<Case> cases = {
      {"header in lower case", "zamena\r\n^$^\r\na\r\nb\r\n", "zamena\r\n1-ja stroka <>'ZAMENA [h]'.\r\n"},
      {"header cut short", "ZAMEN\r\n^$^\r\na\r\nb\r\n", "ZAMEN\r\n1-ja stroka <>'ZAMENA [h]'.\r\n"},
      {"empty file", "", "\r\n1-ja stroka <>'ZAMENA [h]'.\r\n"},
      {"no marker", "ZAMENA\r\nc1\r\nc2\r\n", "ZAMENA\r\nc1\r\nc2\r\nOts. ^$^ !!!\r\n"},
      {"nothing after the marker", "ZAMENA x\r\nc1\r\n^$^\r\n", "ZAMENA x\r\nc1\r\n^$^\r\nOts. ^$^ !!!\r\n"},
      {"marker with a blank or among other bytes", "ZAMENA\r\n^$^ \r\nx^$^\r\n",
       "ZAMENA\r\n^$^ \r\nx^$^\r\nOts. ^$^ !!!\r\n"},
      {"header alone", "ZAMENA", "ZAMENA\r\n\r\nOts. ^$^ !!!\r\n"},
      {"lines ended by LF alone are one line", "ZAMENA\n^$^\na\nb\n",
       "ZAMENA\n^$^\na\nb\n\r\n\r\nOts. ^$^ !!!\r\n"},
      {"pattern of 39", "ZAMENA\r\n^$^\r\n" + line39 + "\r\nx\r\n", "ZAMENA\r\n^$^\r\n" + longLineOut},
      {"replacement of 39", "ZAMENA\r\n^$^\r\nx\r\n" + line39 + "\r\n", "ZAMENA\r\n^$^\r\n" + longLineOut},
      {"bad digit", "ZAMENA h\r\n^$^\r\n$4G\r\nx\r\n", "ZAMENA h\r\n^$^\r\nhexval: c=G 4 7 !!!\r\n"},
      {"bad digit in a replacement", "ZAMENA h\r\n^$^\r\nab\r\n$x1\r\n",
       "ZAMENA h\r\n^$^\r\nhexval: c=x 7 8 !!!\r\n"},
  };
  for (const Case& c : cases) {
    const Loaded l = load(c.table);
    EXPECT_TRUE(l.stopped) << c.name;
    EXPECT_EQ(l.out, c.out) << c.name;
  }
}

// The limit of 38 applies to the text in the file, so escapes use up three bytes each even though
// they decode to one.
TEST(LoadReplacementTable, CountsTheLineAsWrittenBeforeDecoding) {
  std::string as41;
  for (int i = 0; i < 13; ++i) as41 += "$41";  // 39 written, 13 bytes decoded
  const Loaded tooLong = load("ZAMENA\r\n^$^\r\n" + as41 + "\r\n\r\n", true);
  EXPECT_TRUE(tooLong.stopped);
  EXPECT_NE(
      tooLong.out.find("Slishk. dlinn. stroka:\r\n" + as41 + "\r\nVlazit:\r\n" + as41.substr(0, 38) + "\r\n"),
      std::string::npos);

  // Twelve escapes are 36 bytes, and "ab" makes 38, which just fits; the pattern decodes to 14
  // bytes. The replacement takes the full 38 without any escape.
  const Loaded fits =
      load("ZAMENA\r\n^$^\r\n" + as41.substr(0, 36) + "ab\r\n" + std::string(38, 'r') + "\r\n", true);
  EXPECT_FALSE(fits.stopped);
  EXPECT_EQ(pairsOf(fits.table), (std::vector<std::pair<std::string, std::string>>{
                                     {std::string(12, 'A') + "ab", std::string(38, 'r')}}));

  const Loaded plain = load("ZAMENA\r\n^$^\r\n" + std::string(38, 'p') + "\r\nx\r\n");
  EXPECT_FALSE(plain.stopped);
  EXPECT_EQ(plain.table.pairs[0].pattern.view(), std::string(38, 'p'));
}

// Of the 300 bytes the line keeps 255 and the reader skips the rest. The 255 are still over 38, so
// the line is refused and shown as far as it was kept.
TEST(LoadReplacementTable, ShowsTheLongLineAsReadUpTo255Bytes) {
  const std::string line(300, 'q');
  const Loaded l = load("ZAMENA\r\n^$^\r\n" + line + "\r\nx\r\n");
  EXPECT_TRUE(l.stopped);
  EXPECT_EQ(l.out, "ZAMENA\r\n^$^\r\nSlishk. dlinn. stroka:\r\n" + std::string(255, 'q') + "\r\nVlazit:\r\n" +
                       std::string(38, 'q') + "\r\nMaks. dlina=38; esli treb. >, nado peretranslir.!!!\r\n");
}

TEST(LoadReplacementTable, ReadsPairsWholeInFileOrder) {
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::pair<std::string, std::string>> pairs;
  };
  // A pattern without a line after it gets an empty replacement, and a single empty line makes a
  // pair of two empty texts. A capital H leaves hex mode off, while the h of "this" turns it on.
  // In the last case "ZAMENA" and 94 blanks fill the 100 bytes that count, so the h at byte 101 is
  // not seen and $41 stays as written.
  const std::vector<Case> cases = {
      {"two pairs", "ZAMENA\r\nfree text\r\n^$^\r\nab\r\nx\r\ncd\r\n\r\n", {{"ab", "x"}, {"cd", ""}}},
      {"blanks and tabs kept", "ZAMENA\r\n^$^\r\n a \r\n\tb\r\n", {{" a ", "\tb"}}},
      {"pattern as last line", "ZAMENA\r\n^$^\r\nab", {{"ab", ""}}},
      {"one empty line after the marker", "ZAMENA\r\n^$^\r\n\r\n", {{"", ""}}},
      {"empty line at the end", "ZAMENA\r\n^$^\r\na\r\nb\r\n\r\n", {{"a", "b"}, {"", ""}}},
      {"no comment lines", "ZAMENA\r\n^$^\r\na\r\nb", {{"a", "b"}}},
      {"byte 26 ends the table",
       std::string("ZAMENA\r\n^$^\r\na\r\nb\r\n\x1a"
                   "c\r\nd\r\n"),
       {{"a", "b"}}},
      {"escapes stay without hexMode", "ZAMENA H\r\n^$^\r\n$0D$0A\r\n$24\r\n", {{"$0D$0A", "$24"}}},
      {"h inside a header word", "ZAMENA recode this\r\n^$^\r\n$0D$0A\r\n$24\r\n", {{"\r\n", "$"}}},
      {"lines past 100 bytes in the head are cut",
       "ZAMENA" + std::string(94, ' ') + "h\r\n" + std::string(100, '-') + "^$^\r\n^$^\r\n$41\r\nb\r\n",
       {{"$41", "b"}}},
  };
  for (const Case& c : cases) {
    const Loaded l = load(c.table);
    EXPECT_FALSE(l.stopped) << c.name << "\n" << l.out;
    EXPECT_EQ(pairsOf(l.table), c.pairs) << c.name;
  }
}

// The header has no h, so the two loads of the same bytes differ by the key alone.
TEST(LoadReplacementTable, TheKeySwitchesHexModeOn) {
  const Loaded plain = load("ZAMENA\r\n^$^\r\n$0D$0A\r\n$24\r\n");
  EXPECT_FALSE(plain.table.hexMode);
  const Loaded hex = load("ZAMENA\r\n^$^\r\n$0D$0A\r\n$24\r\n", true);
  EXPECT_TRUE(hex.table.hexMode);
  EXPECT_EQ(pairsOf(hex.table), (std::vector<std::pair<std::string, std::string>>{{"\r\n", "$"}}));
}

TEST(LoadReplacementTable, EchoesTwelvePairsThenPointsAndTheFullCount) {
  std::string table = "ZAMENA h\r\nc\r\n^$^\r\n$0D$0A\r\n\r\n";
  // With the pair above, these thirteen make 14: the thirteenth pair is shown as "..." and the
  // fourteenth adds nothing to the echo.
  for (int k = 2; k <= 14; ++k) {
    const std::string n = std::to_string(k);
    table.append(1, 'p').append(n).append("\r\nr").append(n).append("\r\n");
  }
  const Loaded l = load(table);
  ASSERT_FALSE(l.stopped);
  std::string out = "ZAMENA h\r\nc\r\n^$^\r\n";
  out += "/.." + std::string(36, ' ') + "/" + blanks38 + "/\r\n";  // CR LF shown as two points
  for (int k = 2; k <= 12; ++k) {
    const std::string n = std::to_string(k);
    // Fills each column to 38: "p9" needs 36 blanks, "p10" needs 35.
    const std::string fill(k <= 9 ? 36 : 35, ' ');
    out.append("/p").append(n).append(fill).append("/r").append(n).append(fill).append("/\r\n");
  }
  out += "...\r\nn=14\r\n";
  EXPECT_EQ(l.out, out);
  // The head lines take 10 + 3 + 5 = 18 bytes, and each pair line takes 79 and its CR LF, 81 in
  // all. The two slices are therefore the first and the twelfth pair line.
  for (const std::string& line : {out.substr(18, 79), out.substr(18 + 81 * 11, 79)}) {
    EXPECT_EQ(line.size(), 79U);
    EXPECT_EQ(line.back(), '/');
  }
}

// The points stand for a thirteenth pair, so exactly twelve must go without them.
TEST(LoadReplacementTable, EchoesTwelvePairsWithoutPoints) {
  std::string table = "ZAMENA\r\n^$^\r\n";
  for (int k = 0; k < 12; ++k) table += "a\r\nb\r\n";
  const Loaded l = load(table);
  EXPECT_EQ(l.out.find("..."), std::string::npos);
  EXPECT_NE(l.out.find("\r\nn=12\r\n"), std::string::npos);
}

TEST(LoadReplacementTable, HoldsSixHundredPairsAndRefusesTheNext) {
  std::string table = "ZAMENA\r\n^$^\r\n";
  for (int k = 0; k < 600; ++k) table += "a\r\nb\r\n";
  const Loaded full = load(table);
  EXPECT_FALSE(full.stopped);
  EXPECT_EQ(full.table.pairCount, 600);
  EXPECT_NE(full.out.find("...\r\nn=600\r\n"), std::string::npos);

  // One more byte is enough to begin pair 601. The last 39 bytes are "..." and the message with
  // their line ends, which shows that no "n=" line comes between them.
  const Loaded over = load(table + "c");
  EXPECT_TRUE(over.stopped);
  EXPECT_EQ(over.out.substr(over.out.size() - 39), "...\r\nTablica polna: maks. 600 par !!!\r\n");
}

// The exit code is the DOS code of the failed call, and the file name is the path as it was passed
// in. Both failures come before the header is read, so the console they share stays empty.
TEST(LoadReplacementTable, AMissingOrUnreadableTableIsAnIoFailure) {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, {}};
  ReplacementTable table;
  try {
    loadReplacementTable("/opt/t.zam", false, env, table);
    FAIL() << "no stop";
  } catch (const platform::Stop& s) {
    EXPECT_EQ(s.exitCode, 2);
    EXPECT_EQ(s.fileName, "/opt/t.zam");
  }
  fs.put("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
  fs.failCall(platform::FsOp::read, "t.zam", 1, platform::dos::readFault);
  try {
    loadReplacementTable("t.zam", false, env, table);
    FAIL() << "no stop";
  } catch (const platform::Stop& s) {
    EXPECT_EQ(s.exitCode, 100);
    EXPECT_EQ(s.fileName, "t.zam");
  }
  EXPECT_EQ(console.output(), "");
}

}  // namespace
}  // namespace replacer
