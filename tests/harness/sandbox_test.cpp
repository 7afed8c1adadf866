#include "tests/harness/sandbox.hpp"

#include <gtest/gtest.h>

namespace harness {
namespace {

TEST(Sandbox, RunsInItsFolderWithGivenInputAndReportsExitCode) {
  Sandbox box;
  box.write("sub/a.txt", "abc");
  const RunResult r = box.run("/bin/sh", {"-c", "cat sub/a.txt; cat; printf 'x\\0y' > b.bin; exit 3"}, "in\n");
  EXPECT_EQ(r.out, "abcin\n");
  EXPECT_EQ(r.exitCode, 3);
  const auto files = box.files();
  ASSERT_EQ(files.size(), 2U);
  EXPECT_EQ(files.at("b.bin"), std::string("x\0y", 3));
}

TEST(Sandbox, KillsARunThatHangs) {
  Sandbox box;
  const RunResult r = box.run("/bin/sleep", {"30"}, {}, 1);
  EXPECT_TRUE(r.timedOut);
}

}  // namespace
}  // namespace harness
