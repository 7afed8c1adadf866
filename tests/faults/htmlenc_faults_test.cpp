// Every file operation of htmlenc made to fail in turn: the run must stop
// with "Runtime error N: NAME" and exit code N, and must not leave an output
// that looks finished (all bytes and the input's time stamp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlenc/run.hpp"
#include "platform/env.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "tests/faults/fault_point.hpp"

namespace {

using faults::FsOp;
using platform::FileTime;

const FileTime inputTime{1700000000, 123456789};

// Three and a half blocks of the reader, so that reads and writes happen in
// the middle of the file as well as at its ends.
std::string input() {
  std::string s;
  while (s.size() < 3 * 65536 + 30000) s += "Mir \xD0\x9C\xD0\xB8\xD1\x80 \xE2\x80\x94 ok\r\n";
  return s;
}

enum class Output { absent, partial, unstamped, complete };

struct Row {
  FsOp op;
  const char* path;
  int n;  // 0: the last such call of a complete run
  int code;
  Output output;
};

struct Result {
  int exitCode;
  std::string console;
  bool hasOutput;
  std::string output;
  FileTime outputTime;
  platform::MemoryFileSystem fs;
};

void runWith(Result& r, const Row* fault) {
  r.fs.put("in.txt", input(), inputTime);
  if (fault != nullptr) r.fs.failCall(fault->op, fault->path, fault->n, fault->code);
  platform::MemoryConsole console;
  platform::Env env{r.fs, console, platform::localNow, "/bin/htmlenc"};
  r.exitCode = htmlenc::run({"in.txt", "out.htm"}, env);
  r.console = console.output();
  r.hasOutput = r.fs.has("out.htm");
  if (r.hasOutput) {
    r.output = r.fs.get("out.htm");
    r.outputTime = r.fs.timeOf("out.htm");
  }
}

const std::vector<Row> rows = {
    {FsOp::open, "in.txt", 1, 2, Output::absent},          {FsOp::open, "in.txt", 1, 5, Output::absent},
    {FsOp::read, "in.txt", 1, 100, Output::partial},       {FsOp::read, "in.txt", 2, 100, Output::partial},
    {FsOp::read, "in.txt", 0, 100, Output::partial},  // the read that finds the end
    {FsOp::getTime, "in.txt", 1, 100, Output::unstamped},  {FsOp::close, "in.txt", 1, 100, Output::complete},
    {FsOp::create, "out.htm", 1, 5, Output::absent},       {FsOp::create, "out.htm", 1, 3, Output::absent},
    {FsOp::write, "out.htm", 1, 101, Output::partial},     {FsOp::write, "out.htm", 2, 101, Output::partial},
    {FsOp::setTime, "out.htm", 1, 101, Output::unstamped}, {FsOp::close, "out.htm", 1, 101, Output::complete},
};

TEST(HtmlencFaults, EveryFailurePointStopsWithItsCodeAndNoFinishedOutput) {
  Result full;
  runWith(full, nullptr);
  ASSERT_EQ(full.exitCode, 0);
  ASSERT_EQ(full.outputTime, inputTime);

  for (Row row : rows) {
    if (row.n == 0) row.n = full.fs.calls(row.op, row.path);
    SCOPED_TRACE(std::string(faults::opName(row.op)) + " #" + std::to_string(row.n) + " of " + row.path);
    Result r;
    runWith(r, &row);
    EXPECT_EQ(r.exitCode, row.code);
    EXPECT_EQ(r.console, "Runtime error " + std::to_string(row.code) + ": " + row.path + "\r\n");
    EXPECT_EQ(r.fs.calls(row.op, row.path), row.n) << "the run went on after the failure";
    EXPECT_EQ(r.fs.get("in.txt"), input());
    switch (row.output) {
      case Output::absent:
        EXPECT_FALSE(r.hasOutput);
        break;
      case Output::partial:
        ASSERT_TRUE(r.hasOutput);
        EXPECT_LT(r.output.size(), full.output.size());
        EXPECT_EQ(r.output, full.output.substr(0, r.output.size()));
        EXPECT_NE(r.outputTime, inputTime);
        break;
      case Output::unstamped:
        ASSERT_TRUE(r.hasOutput);
        EXPECT_NE(r.outputTime, inputTime);
        break;
      case Output::complete:
        EXPECT_EQ(r.output, full.output);
        break;
    }
  }
}

// An output that belongs to someone else may be written but not stamped: its
// bytes are complete, so the run is a success.
TEST(HtmlencFaults, AStampRefusedOnAnotherOwnersFileIsNoFailure) {
  Result full;
  runWith(full, nullptr);
  const Row row{FsOp::setTime, "out.htm", 1, platform::stampNotOwned, Output::complete};
  Result r;
  runWith(r, &row);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.console, full.console);
  EXPECT_EQ(r.output, full.output);
  EXPECT_NE(r.outputTime, inputTime);
  EXPECT_EQ(r.fs.calls(FsOp::close, "out.htm"), 1);
}

// A new file operation in the program needs its own row above.
TEST(HtmlencFaults, EveryKindOfCallHasARow) {
  Result full;
  runWith(full, nullptr);
  faults::expectEveryCallHasARow(faults::callsMade(full.fs, {"in.txt", "out.htm"}), rows);
  // Row #2 of a read or write is one in the middle of the file.
  EXPECT_GE(full.fs.calls(FsOp::read, "in.txt"), 4);
  EXPECT_GE(full.fs.calls(FsOp::write, "out.htm"), 3);
}

}  // namespace
