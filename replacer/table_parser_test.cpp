/*
 * Runs the parser on files in memory, without console or stop, and checks the returned problem,
 * the echoed lines and the table. Lines collects the echo, and the two readTable helpers pack all
 * three results into a Read. One helper takes only bytes; the other takes a file system, so that a
 * test can make a call fail first and count the calls afterwards.
 */
#include "replacer/table_parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace replacer {
namespace {

using Kind = TableProblem::Kind;

struct Lines final : TableEcho {
  std::vector<std::string> shown;
  // Keeps a copy, since text may point into a line that the parser reads over next.
  void line(std::string_view text) override { shown.emplace_back(text); }
};

struct Read {
  TableProblem problem;
  std::vector<std::string> echo;
  ReplacementTable table;
};

Read readTable(platform::MemoryFileSystem& fs, bool hexKey = false) {
  Read r;
  Lines lines;
  r.problem = readReplacementTable(fs, "t.zam", hexKey, lines, r.table);
  r.echo = lines.shown;
  return r;
}

Read readTable(const std::string& bytes, bool hexKey = false) {
  platform::MemoryFileSystem fs;
  fs.put("t.zam", bytes);
  return readTable(fs, hexKey);
}

// Every problem comes back as a value, after the echo of what was read
// before it, with the lines the program shows for it.
TEST(ReadReplacementTable, HandsBackTheFirstProblemAfterTheEchoOfWhatWasRead) {
  std::string full = "ZAMENA\r\n^$^\r\n";
  // One pair more than the table holds. The echo then has 15 lines: two of the head, twelve pairs
  // and the points, with no count.
  for (int k = 0; k < 601; ++k) full += "a\r\nb\r\n";
  const std::string line39(39, 'w');
  struct Case {
    const char* name;
    std::string table;
    bool hexKey;
    Kind kind;
    std::size_t echoed;
    std::vector<std::string> lines;
  };
  // The header is echoed even when it is refused. A pair is echoed only after both of its texts
  // are read, so a fault in either one leaves just the two head lines.
  const std::vector<Case> cases = {
      {"no header", "ZAMEN\r\n^$^\r\na\r\nb\r\n", false, Kind::noHeader, 1, {"1-ja stroka <>'ZAMENA [h]'."}},
      {"no marker", "ZAMENA\r\nc\r\n", false, Kind::noMarker, 2, {"Ots. ^$^ !!!"}},
      {"full", full, false, Kind::full, 15, {"Tablica polna: maks. 600 par !!!"}},
      {"long line",
       "ZAMENA\r\n^$^\r\n" + line39 + "\r\nx\r\n",
       false,
       Kind::longLine,
       2,
       {"Slishk. dlinn. stroka:", line39, "Vlazit:", line39.substr(0, 38),
        "Maks. dlina=38; esli treb. >, nado peretranslir.!!!"}},
      {"bad escape by the key",
       "ZAMENA\r\n^$^\r\nab\r\n$x1\r\n",
       true,
       Kind::badEscape,
       2,
       {"hexval: c=x 7 8 !!!"}},
      {"escape without digits",
       "ZAMENA h\r\n^$^\r\n$4\r\nx\r\n",
       false,
       Kind::badEscape,
       2,
       {"hexval: c=$ net dwuh cifr !!!"}},
  };
  for (const Case& c : cases) {
    const Read r = readTable(c.table, c.hexKey);
    EXPECT_EQ(r.problem.kind, c.kind) << c.name;
    EXPECT_EQ(r.echo.size(), c.echoed) << c.name;
    EXPECT_EQ(problemLines(r.problem), c.lines) << c.name;
  }
}

TEST(ReadReplacementTable, EchoesTheHeadThePairsAndTheCountOfAGoodTable) {
  // Hex mode comes from the key here, and the echo shows the decoded text: "$41" appears as "A"
  // with 37 blanks.
  const Read r = readTable("ZAMENA\r\nfree text\r\n^$^\r\nab\r\n$41\r\n", true);
  EXPECT_FALSE(r.problem);
  EXPECT_EQ(r.echo, (std::vector<std::string>{
                        "ZAMENA", "free text", "^$^",
                        "/ab" + std::string(36, ' ') + "/A" + std::string(37, ' ') + "/", "n=1"}));
  EXPECT_EQ(r.table.pairCount, 1);
  EXPECT_TRUE(r.table.hexMode);
}

// An open, read or close that fails is the problem unreadable with the
// call's code; the lines echoed before a failed read stay, and nothing is
// read after it.
TEST(ReadReplacementTable, AFailedCallIsUnreadableWithItsCode) {
  // The header line takes 8 bytes, so the first block of 4096 ends after 4088 of the 4090 c's, and
  // a second read is needed to finish that line.
  const std::string table = "ZAMENA\r\n" + std::string(4090, 'c') + "\r\n^$^\r\na\r\nb\r\n";
  struct Case {
    const char* name;
    platform::FsOp op;
    int n;
    int code;
    std::vector<std::string> echo;
  };
  // When the second read fails, the part of the comment already read is not echoed. The close
  // comes after the whole parse, so its echo is complete, with the comment cut to 100 bytes.
  const std::vector<Case> cases = {
      {"open", platform::FsOp::open, 1, platform::dos::accessDenied, {}},
      {"first read", platform::FsOp::read, 1, platform::dos::readFault, {}},
      // The second block holds the end of the long comment.
      {"second read", platform::FsOp::read, 2, platform::dos::readFault, {"ZAMENA"}},
      {"close",
       platform::FsOp::close,
       1,
       platform::dos::readFault,
       {"ZAMENA", std::string(100, 'c'), "^$^",
        "/a" + std::string(37, ' ') + "/b" + std::string(37, ' ') + "/", "n=1"}},
  };
  for (const Case& c : cases) {
    platform::MemoryFileSystem fs;
    fs.put("t.zam", table);
    fs.failCall(c.op, "t.zam", c.n, c.code);
    const Read r = readTable(fs);
    EXPECT_EQ(r.problem.kind, Kind::unreadable) << c.name;
    EXPECT_EQ(r.problem.code, c.code) << c.name;
    EXPECT_EQ(r.echo, c.echo) << c.name;
    EXPECT_TRUE(problemLines(r.problem).empty()) << c.name;
    // As many calls as the number of the failing one means that no read followed it.
    if (c.op == platform::FsOp::read) {
      EXPECT_EQ(fs.calls(platform::FsOp::read, "t.zam"), c.n) << c.name;
    }
  }
  // Here no failure is set up: the file is simply not there, and the code comes from the open
  // itself.
  platform::MemoryFileSystem none;
  const Read missing = readTable(none);
  EXPECT_EQ(missing.problem.kind, Kind::unreadable);
  EXPECT_EQ(missing.problem.code, platform::dos::fileNotFound);
}

}  // namespace
}  // namespace replacer
