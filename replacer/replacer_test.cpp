/*
 * Runs the whole program against an in-memory file system and console, then compares exit code,
 * console text, log and output file. Each run gets a new Host, because files, console text and
 * call counts would otherwise carry over from one run to the next. Several tests check what was
 * not touched as well: calls that must not have happened, or an output file that keeps its old
 * content.
 */
#include "replacer/replacer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace replacer {
namespace {

const std::string logPath = "/d/share/usr/s/protokol.txt";
const std::string logLine = "2024, 1, 2,  3: 4 / zamena ";
const std::string table = "ZAMENA\r\n^$^\r\nab\r\nx\r\n";
// Each echoed field is padded to 38 columns: two bytes and 36 blanks, one byte and 37.
const std::string tableEcho =
    "ZAMENA\r\n^$^\r\n/ab" + std::string(36, ' ') + "/x" + std::string(37, ' ') + "/\r\nn=1\r\n";

struct Host {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  // The fixed clock makes the start of the log line constant, and the program path makes /opt/bin/
  // the default table directory.
  platform::Env env{fs, console, [] { return platform::DateTime{2024, 1, 2, 3, 4}; }, "/opt/bin/replacer"};

  Host() {
    fs.put(logPath, "");
    fs.put("/opt/bin/t.zam", table);
    // Same name and pattern as the table beside the program but another replacement, so an x or a
    // y in the output tells which one was loaded.
    fs.put("t.zam", "ZAMENA\r\n^$^\r\nab\r\ny\r\n");
    fs.put("in", "abcab");
    // Content that no replacement yields here, so finding it after a run shows that the output was
    // not rewritten.
    fs.put("out", "old");
  }
  // The qualification is needed: a plain run would name this member, not the function under test.
  int run(const std::vector<std::string>& args) { return replacer::run(args, env, logPath); }
  std::string log() const { return fs.get(logPath); }
};

TEST(Run, LooksForTheTableBesideTheProgramUnlessTheKeyHasC) {
  Host h;
  EXPECT_EQ(h.run({"-", "t.zam", "in", "out"}), 0);
  EXPECT_EQ(h.fs.get("out"), "xcx");
  EXPECT_EQ(h.console.output(), tableEcho + "Please wait...\r\n");

  Host c;
  EXPECT_EQ(c.run({"-c", "t.zam", "in", "out"}), 0);
  EXPECT_EQ(c.fs.get("out"), "ycy");
}

TEST(Run, PutsTheProgramsDirectoryEvenBeforeAFullPath) {
  Host h;
  h.fs.put("/t.zam", table);
  // The directory is put in front without a look at the argument, giving /opt/bin//t.zam, which
  // does not exist although /t.zam does. The exit code is the number of the runtime error.
  EXPECT_EQ(h.run({"-", "/t.zam", "in", "out"}), 2);
  EXPECT_EQ(h.console.output(), "Runtime error 2: /opt/bin//t.zam\r\n");
  EXPECT_EQ(h.fs.get("out"), "old");
}

TEST(Run, StopsOnAProgramPathWithoutADirectoryOnlyWhenItNeedsIt) {
  Host h;
  h.env.ownPath = "replacer";
  // ProgName stops the run with exit code 0, but the log line is already written by then. With c
  // in the key, ProgName is not called at all.
  EXPECT_EQ(h.run({"-o", "t.zam", "in", "out"}), 0);
  EXPECT_EQ(h.console.output(), "ProgName: s=replacer - !!!\r\n");
  EXPECT_EQ(h.log(), logLine + "-o t.zam in out  \r\n");

  Host c;
  c.env.ownPath = "replacer";
  EXPECT_EQ(c.run({"-c", "t.zam", "in", "out"}), 0);
  EXPECT_EQ(c.fs.get("out"), "ycy");
}

TEST(Run, LogsBeforeJudgingTheKeyUnlessTheFirstArgumentHoldsN) {
  struct Case {
    std::vector<std::string> args;
    std::string log;
    std::string out;
  };
  const std::string noDash = "1-j param. ne nach. s '-'.\r\n";
  // The n is looked for in the first argument as given, before the dash is checked: xn suppresses
  // the log although the key is then refused. It counts even as the eleventh character, and only
  // in lower case.
  const std::vector<Case> cases = {
      {{"o", "t.zam", "in", "out"}, logLine + "o t.zam in out  \r\n", noDash},
      {{"", "t.zam", "in", "out"}, logLine + " t.zam in out  \r\n", noDash},
      {{"xn", "t.zam", "in", "out"}, "", noDash},
      {{"-123456789n", "t.zam", "in", "out"}, "", tableEcho + "Please wait...\r\n"},
      {{"-N", "t.zam", "in", "out"}, logLine + "-N t.zam in out  \r\n", tableEcho + "Please wait...\r\n"},
  };
  for (const Case& c : cases) {
    Host h;
    EXPECT_EQ(h.run(c.args), 0);
    EXPECT_EQ(h.log(), c.log) << c.args[0];
    EXPECT_EQ(h.console.output(), c.out) << c.args[0];
  }
}

TEST(Run, PrintsTheUsageAndLogsNothingWithoutFourArguments) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"-", "t.zam", "in"}, {"-", "t.zam", "in", "out", "more"}}) {
    Host h;
    EXPECT_EQ(h.run(args), 0);
    // The first 66 characters are the first usage line, its CR LF and the two blanks that begin
    // the next line.
    EXPECT_EQ(h.console.output().substr(0, 66),
              "Obr.: progr kl`uchi tablitsa infile outfile [<cr] [>statist] .\r\n  ");
    EXPECT_EQ(h.log(), "");
    EXPECT_EQ(h.fs.calls(platform::FsOp::open, "/opt/bin/t.zam"), 0);
  }
}

TEST(Run, TouchesNeitherInputNorOutputBeforeTheTableIsLoaded) {
  Host h;
  h.fs.put("/opt/bin/t.zam", "ZAMENA\r\n^$^\r\nab\r\n$4\r\n");
  // The h key turns on hex mode, where $4 lacks its second digit. The pair is echoed only after
  // both of its lines are decoded, so the console shows none of it.
  EXPECT_EQ(h.run({"-h", "t.zam", "in", "out"}), 0);
  EXPECT_EQ(h.console.output(), "ZAMENA\r\n^$^\r\nhexval: c=$ net dwuh cifr !!!\r\n");
  EXPECT_EQ(h.fs.calls(platform::FsOp::open, "in"), 0);
  EXPECT_EQ(h.fs.calls(platform::FsOp::create, "out"), 0);
  EXPECT_EQ(h.fs.get("out"), "old");
}

// The table is read 4096 bytes at a time and echoed line by line as it is
// read: a read that fails midway leaves the lines read before it on the
// console, then stops with the table's name, before input or output is
// touched. The bytes expected come from the table's layout: a header of 8
// bytes, lines of 100 with their CR LF, or pairs of 12.
TEST(Run, EchoesTheTableUpToAReadThatFailsMidwayAndStopsWithItsName) {
  auto comment = [](int k, std::size_t length) {
    std::string line = "comment " + std::to_string(k);
    line.resize(length, '.');
    return line;
  };
  auto comments = [&](int from, int to) {
    std::string lines;
    // 98 characters and CR LF make the 100 bytes per line on which the block arithmetic rests.
    for (int k = from; k <= to; ++k) lines += comment(k, 98) + "\r\n";
    return lines;
  };
  auto pairs = [](int count) {
    std::string lines;
    // Counting from 100 keeps the numbers at three digits, so that each pair takes 6 + 6 = 12
    // bytes.
    for (int k = 100; k < 100 + count; ++k)
      lines += "p" + std::to_string(k) + "\r\nr" + std::to_string(k) + "\r\n";
    return lines;
  };
  std::string pairEcho;
  for (int k = 100; k < 112; ++k) {
    pairEcho += "/p" + std::to_string(k) + std::string(34, ' ') + "/r" + std::to_string(k) +
                std::string(34, ' ') + "/\r\n";
  }
  // Completes the comment tables with a marker and a pair, leaving the failing read as the only
  // reason to stop.
  const std::string tail = "^$^\r\na\r\nb\r\n";
  struct Case {
    const char* name;
    std::string table;
    std::string echo;
  };
  // The header and 40 comments take 4008 bytes, which leaves 88 in the first block. A 41st comment
  // of 86 characters fills them with its CR LF; one of 87 leaves its LF to the second block. In
  // the last case 4093 bytes precede the 341st pattern, so only three of its bytes are read.
  const std::vector<Case> cases = {
      // 8 + 40 * 100 bytes are read whole; the 41st comment is cut.
      {"amid a comment", "ZAMENA\r\n" + comments(1, 60) + tail, "ZAMENA\r\n" + comments(1, 40)},
      // The 41st comment ends with the block: it is shown, the look past it fails.
      {"at a line's end", "ZAMENA\r\n" + comments(1, 40) + comment(41, 86) + "\r\n" + comments(42, 50) + tail,
       "ZAMENA\r\n" + comments(1, 40) + comment(41, 86) + "\r\n"},
      // Its CR ends the block: the look for an LF after it fails, so it is not shown.
      {"between CR and LF",
       "ZAMENA\r\n" + comments(1, 40) + comment(41, 87) + "\r\n" + comments(42, 50) + tail,
       "ZAMENA\r\n" + comments(1, 40)},
      // 13 + 340 * 12 bytes: the 341st pattern is cut; no count is shown.
      {"amid the pairs", "ZAMENA\r\n^$^\r\n" + pairs(400), "ZAMENA\r\n^$^\r\n" + pairEcho + "...\r\n"},
  };
  for (const Case& c : cases) {
    Host h;
    h.fs.put("t.zam", c.table);
    h.fs.failCall(platform::FsOp::read, "t.zam", 2, platform::dos::readFault);
    EXPECT_EQ(h.run({"-nc", "t.zam", "in", "out"}), 100) << c.name;
    EXPECT_EQ(h.console.output(), c.echo + "Runtime error 100: t.zam\r\n") << c.name;
    // One whole block and the failing read: the read is not tried again.
    EXPECT_EQ(h.fs.calls(platform::FsOp::read, "t.zam"), 2) << c.name;
    EXPECT_EQ(h.fs.calls(platform::FsOp::open, "in"), 0) << c.name;
    EXPECT_EQ(h.fs.get("out"), "old") << c.name;
  }
}

TEST(Run, PrintsStatisticsOnlyForALowerCaseOWithinTheKey) {
  const std::string echoY =
      "ZAMENA\r\n^$^\r\n/ab" + std::string(36, ' ') + "/y" + std::string(37, ' ') + "/\r\nn=1\r\n";
  const std::string stats = "ab        /     2\r\n";
  struct Case {
    std::string key;
    std::string out;
  };
  // In the second key, c selects the table with y, and h changes nothing because the pair has no
  // escapes. In the last, the o is the eleventh character, beyond the part of the key that keyText
  // keeps, unlike the n that is sought in the whole argument.
  const std::vector<Case> cases = {
      {"-o", tableEcho + "Please wait...\r\n" + stats},
      {"-hco", echoY + "Please wait...\r\n" + stats},
      {"-O", tableEcho + "Please wait...\r\n"},
      {"-123456789o", tableEcho + "Please wait...\r\n"},
  };
  for (const Case& c : cases) {
    Host h;
    EXPECT_EQ(h.run({c.key, "t.zam", "in", "out"}), 0);
    EXPECT_EQ(h.console.output(), c.out) << c.key;
  }
}

}  // namespace
}  // namespace replacer
