#include "replacer/replacer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.hpp"

namespace replacer {
namespace {

const std::string logPath = "/d/share/usr/s/protokol.txt";
const std::string logLine = "2024, 1, 2,  3: 4 / zamena ";
const std::string table = "ZAMENA\r\n^$^\r\nab\r\nx\r\n";
const std::string tableEcho =
    "ZAMENA\r\n^$^\r\n/ab" + std::string(36, ' ') + "/x" + std::string(37, ' ') + "/\r\nn=1\r\n";

struct Host {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env{fs, console, [] { return platform::DateTime{2024, 1, 2, 3, 4}; }, "/opt/bin/replacer"};

  Host() {
    fs.put(logPath, "");
    fs.put("/opt/bin/t.zam", table);
    fs.put("t.zam", "ZAMENA\r\n^$^\r\nab\r\ny\r\n");
    fs.put("in", "abcab");
    fs.put("out", "old");
  }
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
  EXPECT_EQ(h.run({"-", "/t.zam", "in", "out"}), 2);
  EXPECT_EQ(h.console.output(), "Runtime error 2: /opt/bin//t.zam\r\n");
  EXPECT_EQ(h.fs.get("out"), "old");
}

TEST(Run, StopsOnAProgramPathWithoutADirectoryOnlyWhenItNeedsIt) {
  Host h;
  h.env.ownPath = "replacer";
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
    EXPECT_EQ(h.console.output().substr(0, 66),
              "Obr.: progr kl`uchi tablitsa infile outfile [<cr] [>statist] .\r\n  ");
    EXPECT_EQ(h.log(), "");
    EXPECT_EQ(h.fs.calls(platform::FsOp::open, "/opt/bin/t.zam"), 0);
  }
}

TEST(Run, TouchesNeitherInputNorOutputBeforeTheTableIsLoaded) {
  Host h;
  h.fs.put("/opt/bin/t.zam", "ZAMENA\r\n^$^\r\nab\r\n$4\r\n");
  EXPECT_EQ(h.run({"-h", "t.zam", "in", "out"}), 0);
  EXPECT_EQ(h.console.output(), "ZAMENA\r\n^$^\r\nhexval: c=$ net dwuh cifr !!!\r\n");
  EXPECT_EQ(h.fs.calls(platform::FsOp::open, "in"), 0);
  EXPECT_EQ(h.fs.calls(platform::FsOp::create, "out"), 0);
  EXPECT_EQ(h.fs.get("out"), "old");
}

TEST(Run, PrintsStatisticsOnlyForALowerCaseOWithinTheKey) {
  const std::string echoY =
      "ZAMENA\r\n^$^\r\n/ab" + std::string(36, ' ') + "/y" + std::string(37, ' ') + "/\r\nn=1\r\n";
  const std::string stats = "ab        /     2\r\n";
  struct Case {
    std::string key;
    std::string out;
  };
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
