/*
 * Drives a whole run against an in-memory file system and console, then checks the exit code, the
 * messages, the files and their time stamps. Each case builds a new Fixture, so call counts and
 * planted failures do not carry over to the next. Counting the open and create calls shows that a
 * refused run stopped before it touched a file.
 */
#include "htmlenc/run.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"

namespace htmlenc {
namespace {

// env is built from fs and console, so they must be declared before it: members are initialised in
// the order of declaration.
struct Fixture {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, ""};
  int run(const std::vector<std::string>& args) { return htmlenc::run(args, env); }
};

// Both fields are nonzero, so a copy that lost either one would not compare equal.
const platform::FileTime stamp{1700000000, 123456789};

TEST(HtmlencRun, ConvertsAndStampsTheOutput) {
  Fixture f;
  // C2 A0 is the no-break space, which gets a named entity; D8 A7 decodes to 0x18 << 6 | 0x27 =
  // 1575, which has no place in the code page and becomes a number.
  f.fs.put("in.txt", "\xD0\x9C\xD0\xB8\xD1\x80\xC2\xA0\xD8\xA7\r\n", stamp);
  EXPECT_EQ(f.run({"in.txt", "out.txt"}), 0);
  EXPECT_EQ(f.fs.get("out.txt"), "\x8C\xA8\xE0&nbsp;&#1575;\r\n");
  EXPECT_EQ(f.fs.timeOf("out.txt"), stamp);
  EXPECT_EQ(f.console.output(), "");
  EXPECT_EQ(f.fs.get("in.txt"), "\xD0\x9C\xD0\xB8\xD1\x80\xC2\xA0\xD8\xA7\r\n");
}

TEST(HtmlencRun, WrongArgumentCountOpensNothing) {
  const std::vector<std::vector<std::string>> cases = {{}, {"in.txt"}, {"in.txt", "out.txt", "x"}};
  for (const auto& args : cases) {
    Fixture f;
    f.fs.put("in.txt", "abc");
    EXPECT_EQ(f.run(args), 0);
    EXPECT_EQ(f.console.output(), "Obr.: progr infile outfile .\r\n");
    EXPECT_EQ(f.fs.calls(platform::FsOp::open, "in.txt"), 0);
    EXPECT_FALSE(f.fs.has("out.txt"));
  }
}

TEST(HtmlencRun, OutputThatIsTheInputIsRefused) {
  struct Case {
    std::string name, out;
  };
  const std::vector<Case> cases = {{"same name", "in.txt"}, {"another link", "alias.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.fs.put("in.txt", "\xD0\x90", stamp);
    // The second name leads to the same file, which a comparison of the two names alone would
    // miss.
    f.fs.link("in.txt", "alias.txt");
    EXPECT_EQ(f.run({"in.txt", c.out}), 0);
    EXPECT_EQ(f.console.output(), "Whodnoj i wyhodnoj fajl odin !!!\r\n");
    EXPECT_EQ(f.fs.calls(platform::FsOp::create, c.out), 0);
    EXPECT_EQ(f.fs.get("in.txt"), "\xD0\x90");
    EXPECT_EQ(f.fs.timeOf("in.txt"), stamp);
  }
}

// Each failing call stops the run with its code and the name of its file,
// and nothing after it happens.
TEST(HtmlencRun, EveryFileFailureStopsWithItsCode) {
  struct Case {
    std::string name;
    platform::FsOp op;
    std::string path;
    // Which call of op on path fails, counted from 1.
    int n;
    int code;
  };
  // The rows follow the order of calls in a run. The second read is the one that would report the
  // end, after the first has delivered all five bytes. The converted text fits in the writer's
  // buffer, so its only write comes with the flush before the stamp is set.
  const std::vector<Case> cases = {
      {"input open", platform::FsOp::open, "in.txt", 1, 5},
      {"output create", platform::FsOp::create, "out.txt", 1, 3},
      {"first read", platform::FsOp::read, "in.txt", 1, 100},
      {"read at the end", platform::FsOp::read, "in.txt", 2, 100},
      {"write", platform::FsOp::write, "out.txt", 1, 101},
      {"input time", platform::FsOp::getTime, "in.txt", 1, 100},
      {"output time", platform::FsOp::setTime, "out.txt", 1, 5},
      {"output close", platform::FsOp::close, "out.txt", 1, 101},
      {"input close", platform::FsOp::close, "in.txt", 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.fs.put("in.txt", "abc\xD0\x90", stamp);
    f.fs.failCall(c.op, c.path, c.n, c.code);
    EXPECT_EQ(f.run({"in.txt", "out.txt"}), c.code);
    EXPECT_EQ(f.console.output(), "Runtime error " + std::to_string(c.code) + ": " + c.path + "\r\n");
  }
}

TEST(HtmlencRun, MissingInputCreatesNoOutput) {
  Fixture f;
  // The input is opened before the output is created, so a failure there leaves no empty output
  // behind.
  EXPECT_EQ(f.run({"nowhere.txt", "out.txt"}), 2);
  EXPECT_EQ(f.console.output(), "Runtime error 2: nowhere.txt\r\n");
  EXPECT_FALSE(f.fs.has("out.txt"));
}

}  // namespace
}  // namespace htmlenc
