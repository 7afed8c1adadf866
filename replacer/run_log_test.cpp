/*
 * Checks the exact text of the log line, then the append itself against an in-memory file system
 * with a fixed clock. That file system counts calls by operation and path and can be made to fail
 * one, so the tests can tell a single write from several and see how each failing step ends.
 */
#include "replacer/run_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace replacer {
namespace {

const std::vector<std::string> args = {"-o", "t.zam", "in.txt", "out.txt"};

TEST(RunLogLine, RightAlignsTheDateFieldsWithBlanks) {
  struct Case {
    platform::DateTime now;
    std::vector<std::string> args;
    std::string line;
  };
  // A three-digit year gets one blank in front, and the empty argument shows up as two blanks in a
  // row.
  const std::vector<Case> cases = {
      {{2024, 1, 2, 3, 4}, args, "2024, 1, 2,  3: 4 / zamena -o t.zam in.txt out.txt  \r\n"},
      {{1999, 12, 31, 23, 59}, args, "1999,12,31, 23:59 / zamena -o t.zam in.txt out.txt  \r\n"},
      {{2025, 10, 9, 0, 0}, args, "2025,10, 9,  0: 0 / zamena -o t.zam in.txt out.txt  \r\n"},
      {{987, 6, 7, 8, 9},
       {"x", "", "a b", "-ohcn-extra"},
       " 987, 6, 7,  8: 9 / zamena x  a b -ohcn-extra  \r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(runLogLine(c.now, c.args), c.line);
}

struct Logged {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  // Built from fs and console, which therefore have to be declared above it: members are
  // initialized in declaration order.
  platform::Env env{fs, console, [] { return platform::DateTime{2024, 3, 5, 7, 9}; }, {}};
};

TEST(AppendRunLog, AppendsTheLineWithOneWrite) {
  Logged l;
  l.fs.put("/d/log", "earlier line\r\n");
  appendRunLog(args, l.env, "/d/log");
  EXPECT_EQ(l.fs.get("/d/log"), "earlier line\r\n2024, 3, 5,  7: 9 / zamena -o t.zam in.txt out.txt  \r\n");
  EXPECT_EQ(l.fs.calls(platform::FsOp::write, "/d/log"), 1);
  EXPECT_EQ(l.fs.calls(platform::FsOp::close, "/d/log"), 1);
  EXPECT_EQ(l.console.output(), "");
}

TEST(AppendRunLog, FollowsTheTextDirectlyWhenAnEndOfFileMarkIsCut) {
  Logged l;
  // appendRunLog has no code for the mark: the bytes from the first \x1a on are already dropped on
  // the file system's side.
  l.fs.put("/d/log", std::string("old\r\n\x1a\x1a junk"));
  appendRunLog(args, l.env, "/d/log");
  EXPECT_EQ(l.fs.get("/d/log"), "old\r\n2024, 3, 5,  7: 9 / zamena -o t.zam in.txt out.txt  \r\n");
}

TEST(AppendRunLog, SaysNothingWhenTheLogCannotBeOpened) {
  Logged l;
  appendRunLog(args, l.env, "/d/missing");
  EXPECT_FALSE(l.fs.has("/d/missing"));  // never created
  l.fs.put("/d/locked", "x");
  l.fs.failCall(platform::FsOp::append, "/d/locked", 1, platform::dos::accessDenied);
  appendRunLog(args, l.env, "/d/locked");
  EXPECT_EQ(l.fs.get("/d/locked"), "x");
  l.fs.putDirectory("/d/dir");
  appendRunLog(args, l.env, "/d/dir");
  EXPECT_EQ(l.console.output(), "");
}

TEST(AppendRunLog, AFailingWriteOrCloseOfAnOpenLogIsAnIoFailure) {
  for (const platform::FsOp op : {platform::FsOp::write, platform::FsOp::close}) {
    // A fresh file system in each round keeps the failure set for write out of the round for
    // close.
    Logged l;
    l.fs.put("/d/log", "");
    l.fs.failCall(op, "/d/log", 1, platform::dos::writeFault);
    try {
      appendRunLog(args, l.env, "/d/log");
      // Reached only when appendRunLog returns normally; without it a missing exception would let
      // the test pass.
      ADD_FAILURE() << "no stop";
    } catch (const platform::Stop& s) {
      EXPECT_TRUE(s.ioFailure);
      EXPECT_EQ(s.exitCode, 101);
      EXPECT_EQ(s.fileName, "/d/log");
    }
  }
}

}  // namespace
}  // namespace replacer
