/*
 * Runs system programs inside the sandbox and checks what comes back: captured streams, exit code,
 * files left behind and the timeout mark. Failures that the sandbox itself reports are caught by
 * gtest's own macro, so they count as expected here.
 */
#include "tests/harness/sandbox.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace harness {
namespace {

TEST(Sandbox, RunsInItsFolderWithGivenInputAndReportsExitCode) {
  Sandbox box;
  box.write("sub/a.txt", "abc");
  const RunResult r =
      box.run("/bin/sh", {"-c", "cat sub/a.txt; cat; echo oops >&2; printf 'x\\0y' > b.bin; exit 3"}, "in\n");
  EXPECT_EQ(r.out, "abcin\n");
  EXPECT_EQ(r.err, "oops\n");
  EXPECT_EQ(r.exitCode, 3);
  const auto files = box.files();
  ASSERT_EQ(files.size(), 2U);
  // The explicit length 3 keeps the NUL and the y; from the bare literal the string would end
  // after x.
  EXPECT_EQ(files.at("b.bin"), std::string("x\0y", 3));
}

// Any program under a described program's name stands in for it here.
TEST(Sandbox, ADescribedProgramThatWritesToStandardErrorFailsTheTest) {
  Sandbox box;
  for (const char* name : {"translator", "bin/replacer", "replacer_testlog", "htmlenc"}) {
    const std::string program = box.copyProgram("/bin/sh", name);
    EXPECT_NONFATAL_FAILURE(box.run(program, {"-c", "echo quiet; echo loud >&2"}), "loud");
    const RunResult r = box.run(program, {"-c", "echo quiet"});
    EXPECT_EQ(r.out, "quiet\n") << name;
    EXPECT_EQ(r.err, "") << name;
  }
}

TEST(Sandbox, KillsARunThatHangs) {
  Sandbox box;
  const RunResult r = box.run("/bin/sleep", {"30"}, {}, 1);
  EXPECT_TRUE(r.timedOut);
}

}  // namespace
}  // namespace harness
