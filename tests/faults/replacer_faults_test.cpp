// Every file operation of replacer made to fail in turn: the run must stop
// with "Runtime error N: NAME" and exit code N, and no output may look
// finished; a run log that cannot be opened is no failure at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/env.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "replacer/replacer.hpp"
#include "tests/faults/fault_point.hpp"

namespace {

using faults::FsOp;
using platform::FileTime;

const FileTime inputTime{1600000000, 987654321};
constexpr const char* logPath = "/d/share/usr/s/protokol.txt";
const std::string table = "ZAMENA\r\n^$^\r\na\r\nbb\r\n";
const std::string oldOutput = "an output of an earlier run";
const std::string oldLog = "1999,12,31, 23:59 / zamena - t in out  \r\n";

// Three blocks and a bit, so that reads and writes happen mid-file too.
std::string input() {
  std::string s;
  while (s.size() < 3 * 6000 + 2000) s += "abcdefghij";
  return s;
}

enum class Output { untouched, partial, unstamped, complete };

struct Row {
  FsOp op;
  const char* path;
  int n;     // 0: the last such call of a complete run
  int code;  // 0: the run goes on
  Output output;
  const char* key = "-co";
};

struct Result {
  int exitCode = -1;
  std::string console;
  std::string output;
  FileTime outputTime;
  platform::MemoryFileSystem fs;
};

void runWith(Result& r, const Row* fault, const char* key = "-co") {
  r.fs.put("t.zam", table);
  r.fs.put("/prog/t.zam", table);
  r.fs.put("in.txt", input(), inputTime);
  r.fs.put("out.txt", oldOutput);
  r.fs.put(logPath, oldLog);
  if (fault != nullptr) r.fs.failCall(fault->op, fault->path, fault->n, fault->code);
  platform::MemoryConsole console;
  platform::Env env{r.fs, console, [] { return platform::DateTime{2025, 1, 2, 3, 4}; }, "/prog/replacer"};
  r.exitCode = replacer::run({key, "t.zam", "in.txt", "out.txt"}, env, logPath);
  r.console = console.output();
  r.output = r.fs.get("out.txt");
  r.outputTime = r.fs.timeOf("out.txt");
}

const std::vector<Row> rows = {
    {FsOp::append, logPath, 1, 2, Output::complete},
    {FsOp::append, logPath, 1, 5, Output::complete},
    {FsOp::write, logPath, 1, 101, Output::untouched},
    {FsOp::close, logPath, 1, 101, Output::untouched},
    {FsOp::open, "t.zam", 1, 2, Output::untouched},
    {FsOp::open, "/prog/t.zam", 1, 5, Output::untouched, "-o"},
    {FsOp::read, "t.zam", 1, 100, Output::untouched},
    {FsOp::close, "t.zam", 1, 100, Output::untouched},
    {FsOp::open, "in.txt", 1, 2, Output::untouched},
    {FsOp::read, "in.txt", 1, 100, Output::partial},
    {FsOp::read, "in.txt", 2, 100, Output::partial},
    {FsOp::read, "in.txt", 0, 100, Output::partial},
    {FsOp::size, "in.txt", 1, 100, Output::partial},
    {FsOp::size, "in.txt", 0, 100, Output::partial},  // where the input seems to end
    {FsOp::getTime, "in.txt", 1, 100, Output::unstamped},
    {FsOp::close, "in.txt", 1, 100, Output::complete},
    {FsOp::create, "out.txt", 1, 5, Output::untouched},
    {FsOp::write, "out.txt", 1, 101, Output::partial},
    {FsOp::write, "out.txt", 2, 101, Output::partial},
    {FsOp::write, "out.txt", 0, 101, Output::partial},  // the last block, at the end
    {FsOp::setTime, "out.txt", 1, 101, Output::unstamped},
    {FsOp::close, "out.txt", 1, 101, Output::complete},
};

TEST(ReplacerFaults, EveryFailurePointStopsWithItsCodeAndNoFinishedOutput) {
  Result full;
  runWith(full, nullptr);
  ASSERT_EQ(full.exitCode, 0);
  ASSERT_EQ(full.outputTime, inputTime);
  const std::string logged = oldLog + "2025, 1, 2,  3: 4 / zamena -co t.zam in.txt out.txt  \r\n";
  ASSERT_EQ(full.fs.get(logPath), logged);

  for (Row row : rows) {
    if (row.n == 0) row.n = full.fs.calls(row.op, row.path);
    SCOPED_TRACE(std::string(faults::opName(row.op)) + " #" + std::to_string(row.n) + " of " + row.path);
    Result r;
    runWith(r, &row, row.key);
    if (row.code == 0 || row.op == FsOp::append) {
      // An unopenable log is skipped in silence and the run is a success.
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.console, full.console);
      EXPECT_EQ(r.fs.get(logPath), oldLog);
    } else {
      EXPECT_EQ(r.exitCode, row.code);
      const std::string stopLine = "Runtime error " + std::to_string(row.code) + ": " + row.path + "\r\n";
      EXPECT_TRUE(r.console.ends_with(stopLine)) << r.console;
      EXPECT_EQ(r.console.find("/     "), std::string::npos) << "statistics after a failure";
      EXPECT_EQ(r.fs.calls(row.op, row.path), row.n) << "the run went on after the failure";
    }
    EXPECT_EQ(r.fs.get("in.txt"), input());
    switch (row.output) {
      case Output::untouched:
        EXPECT_EQ(r.output, oldOutput);
        break;
      case Output::partial:
        EXPECT_LT(r.output.size(), full.output.size());
        EXPECT_EQ(r.output, full.output.substr(0, r.output.size()));
        EXPECT_NE(r.outputTime, inputTime);
        break;
      case Output::unstamped:
        EXPECT_NE(r.outputTime, inputTime);
        break;
      case Output::complete:
        EXPECT_EQ(r.output, full.output);
        break;
    }
  }
}

// A failing log write stops the run before the key is judged or the table read.
TEST(ReplacerFaults, FailingLogStopsBeforeTheTable) {
  for (const FsOp op : {FsOp::write, FsOp::close}) {
    Result r;
    const Row row{op, logPath, 1, 101, Output::untouched};
    runWith(r, &row);
    EXPECT_EQ(r.console, std::string("Runtime error 101: ") + logPath + "\r\n");
    EXPECT_EQ(r.fs.calls(FsOp::open, "t.zam"), 0);
  }
}

// An output that belongs to someone else may be written but not stamped: its
// bytes are complete, so the run is a success with its log line.
TEST(ReplacerFaults, AStampRefusedOnAnotherOwnersFileIsNoFailure) {
  Result full;
  runWith(full, nullptr);
  const Row row{FsOp::setTime, "out.txt", 1, platform::stampNotOwned, Output::complete};
  Result r;
  runWith(r, &row);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.console, full.console);
  EXPECT_EQ(r.output, full.output);
  EXPECT_NE(r.outputTime, inputTime);
  EXPECT_EQ(r.fs.get(logPath), full.fs.get(logPath));
}

TEST(ReplacerFaults, EveryKindOfCallHasARow) {
  Result full;
  runWith(full, nullptr);
  Result beside;
  runWith(beside, nullptr, "-o");
  auto made = faults::callsMade(full.fs, {"t.zam", "in.txt", "out.txt", logPath});
  // Beside the program the table is read by the same code; its name is what differs.
  if (beside.fs.calls(FsOp::open, "/prog/t.zam") != 0) made.insert({FsOp::open, "/prog/t.zam"});
  faults::expectEveryCallHasARow(made, rows);
  // Row #2 of a read or write is one in the middle of the file.
  EXPECT_GE(full.fs.calls(FsOp::read, "in.txt"), 4);
  EXPECT_GE(full.fs.calls(FsOp::write, "out.txt"), 4);
}

}  // namespace
