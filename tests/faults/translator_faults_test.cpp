// Every file operation of translator made to fail in turn: the run must stop
// with "Runtime error N: NAME" and exit code N, and must not report success:
// no new protokol.txt, and a page that is not the finished one, except where
// the page was already complete when the failing call came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/env.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "tests/faults/fault_point.hpp"
#include "tests/translator/expected_output.hpp"
#include "translator/run.hpp"

namespace {

using faults::FsOp;
using translator_expected::entryLine;
using translator_expected::header;
using translator_expected::loaderLines;
using translator_expected::summary;

const std::string oldLog = "protokol.txt of an earlier run\r\n";

// Enough text for the page to be written in several blocks, and for the
// input to be read in more than one.
std::string text() {
  std::string s;
  while (s.size() < 100000) s += "ab cd\r\n";
  return s;
}

enum class Page { partial, complete };

struct Row {
  FsOp op;
  const char* path;
  int n;  // 0: the last such call of a complete run
  int code;
  Page page;
};

struct Result {
  int exitCode = -1;
  std::string console;
  std::string page;
  std::string log;
  platform::MemoryFileSystem fs;
};

void runWith(Result& r, const Row* fault) {
  r.fs.put("arab0.r", "code table\r\n^$^\r\nabcd\r\n");
  r.fs.put("arab1.r", "^$^\r\n\xA0\xA1\xA2\xA3\r\n");
  r.fs.put("slovarh.txt", "; slovarh\r\n\xA0\xA1 x dom\r\n\xA1 n kniga\r\n");
  r.fs.put("pravila.txt", "; pravila\r\nx......... 1* n......... * .\r\n");
  r.fs.put("text.txt", text());
  r.fs.put("protokol.txt", oldLog);
  if (fault != nullptr) r.fs.failCall(fault->op, fault->path, fault->n, fault->code);
  platform::MemoryConsole console;
  platform::Env env{r.fs, console, platform::localNow, "/bin/translator"};
  r.exitCode = translator::run({"text.txt", "page.htm"}, env);
  r.console = console.output();
  r.page = r.fs.has("page.htm") ? r.fs.get("page.htm") : "";
  r.log = r.fs.get("protokol.txt");
}

const std::vector<Row> rows = {
    {FsOp::create, "page.htm", 1, 5, Page::partial},
    {FsOp::write, "page.htm", 1, 101, Page::partial},
    {FsOp::write, "page.htm", 2, 101, Page::partial},
    {FsOp::write, "page.htm", 0, 101, Page::partial},  // what close writes out
    {FsOp::close, "page.htm", 1, 101, Page::complete},
    {FsOp::open, "arab0.r", 1, 2, Page::partial},
    {FsOp::read, "arab0.r", 1, 100, Page::partial},
    {FsOp::read, "arab0.r", 0, 100, Page::partial},
    {FsOp::close, "arab0.r", 1, 100, Page::partial},
    {FsOp::open, "arab1.r", 1, 5, Page::partial},
    {FsOp::read, "arab1.r", 1, 100, Page::partial},
    {FsOp::close, "arab1.r", 1, 100, Page::partial},
    {FsOp::open, "slovarh.txt", 1, 2, Page::partial},
    {FsOp::read, "slovarh.txt", 1, 100, Page::partial},
    {FsOp::read, "slovarh.txt", 0, 100, Page::partial},
    {FsOp::close, "slovarh.txt", 1, 100, Page::partial},
    {FsOp::open, "pravila.txt", 1, 4, Page::partial},
    {FsOp::read, "pravila.txt", 1, 100, Page::partial},
    {FsOp::read, "pravila.txt", 0, 100, Page::partial},
    {FsOp::close, "pravila.txt", 1, 100, Page::partial},
    {FsOp::open, "text.txt", 1, 2, Page::partial},
    {FsOp::read, "text.txt", 1, 100, Page::partial},
    {FsOp::read, "text.txt", 2, 100, Page::partial},
    {FsOp::read, "text.txt", 0, 100, Page::partial},
    {FsOp::close, "text.txt", 1, 100, Page::complete},
    {FsOp::create, "protokol.txt", 1, 5, Page::complete},
    {FsOp::write, "protokol.txt", 1, 101, Page::complete},
    {FsOp::close, "protokol.txt", 1, 101, Page::complete},
};

// The full run every faulted run is measured against: its own page and run
// log, worked out from the data. Each "ab cd" line gives "ab" with its entry
// and the entry of "b" that the rule derives, and "cd" with none.
TEST(TranslatorFaults, TheFullRunWritesTheWholePageAndTheRunLog) {
  Result full;
  runWith(full, nullptr);
  ASSERT_EQ(full.exitCode, 0);
  const std::string block =
      "ab\r\n"
      " -+++-   0 ab x......... dom\r\n"
      "  -+++-   1 b n......... kniga\r\n"
      " cd\r\n"
      "\r\n";
  const std::string whole = text();
  const long lines = static_cast<long>(whole.size() / 7);
  ASSERT_EQ(whole.size(), static_cast<std::size_t>(lines) * 7);
  std::string page = header;
  for (long i = 0; i < lines; ++i) page += block;
  EXPECT_TRUE(full.page == page) << "the page differs from the worked-out one";
  EXPECT_EQ(full.log, summary(2 * lines, lines, "0.5000") + entryLine("\xA0\xA1 x dom", 1, lines) +
                          entryLine("\xA1 n kniga", 2, lines));
  EXPECT_TRUE(full.console.starts_with(loaderLines(2, 1) + "1\r\n1001\r\n")) << full.console.substr(0, 200);
}

TEST(TranslatorFaults, EveryFailurePointStopsWithItsCodeAndReportsNoSuccess) {
  Result full;
  runWith(full, nullptr);
  ASSERT_EQ(full.exitCode, 0);
  ASSERT_NE(full.log, oldLog);

  for (Row row : rows) {
    if (row.n == 0) row.n = full.fs.calls(row.op, row.path);
    SCOPED_TRACE(std::string(faults::opName(row.op)) + " #" + std::to_string(row.n) + " of " + row.path);
    Result r;
    runWith(r, &row);
    EXPECT_EQ(r.exitCode, row.code);
    const std::string stopLine = "Runtime error " + std::to_string(row.code) + ": " + row.path + "\r\n";
    EXPECT_TRUE(r.console.ends_with(stopLine)) << r.console.substr(r.console.size() - 200);
    EXPECT_EQ(r.fs.calls(row.op, row.path), row.n) << "the run went on after the failure";
    if (std::string(row.path) != "protokol.txt") {
      EXPECT_EQ(r.log, oldLog) << "a run log after a failed run";
    } else {
      EXPECT_NE(r.log, row.op == FsOp::close ? oldLog : full.log);
    }
    if (row.page == Page::complete) {
      EXPECT_EQ(r.page, full.page);
    } else {
      EXPECT_LT(r.page.size(), full.page.size());
      EXPECT_EQ(r.page, full.page.substr(0, r.page.size()));
    }
  }
}

TEST(TranslatorFaults, EveryKindOfCallHasARow) {
  Result full;
  runWith(full, nullptr);
  const auto made = faults::callsMade(
      full.fs, {"page.htm", "arab0.r", "arab1.r", "slovarh.txt", "pravila.txt", "text.txt", "protokol.txt"});
  faults::expectEveryCallHasARow(made, rows);
  // Row #2 of the text and the page is in the middle of the file.
  EXPECT_GE(full.fs.calls(FsOp::read, "text.txt"), 3);
  EXPECT_GE(full.fs.calls(FsOp::write, "page.htm"), 3);
}

}  // namespace
