/*
 * Checks the errno mapping, and how guardedRun turns a thrown Stop into an exit code and console
 * text, with a MemoryConsole holding the output for exact comparison.
 */
#include "platform/stop.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/env.hpp"
#include "platform/memory_console.hpp"

namespace platform {
namespace {

TEST(DosCodes, HostErrorsMapToTheDosCodes) {
  struct Case {
    int err;
    Side side;
    int code;
  };
  // EIO is listed for both sides because the side matters only to the fallback: 100 for reading,
  // 101 for writing.
  const Case cases[] = {
      {ENOENT, Side::reading, 2},  {ENOTDIR, Side::reading, 3},  {ENAMETOOLONG, Side::writing, 3},
      {ELOOP, Side::reading, 3},   {EMFILE, Side::reading, 4},   {ENFILE, Side::writing, 4},
      {EACCES, Side::writing, 5},  {EPERM, Side::reading, 5},    {EROFS, Side::writing, 5},
      {ETXTBSY, Side::writing, 5}, {EISDIR, Side::writing, 5},   {EIO, Side::reading, 100},
      {EIO, Side::writing, 101},   {ENOSPC, Side::writing, 101}, {EDQUOT, Side::writing, 101},
      {EFBIG, Side::writing, 101}, {EINVAL, Side::reading, 100},
  };
  for (const auto& c : cases) EXPECT_EQ(dosCodeFromErrno(c.err, c.side), c.code) << c.err;
}

TEST(GuardedRun, ReportsAnIoFailureWithItsCodeAndName) {
  MemoryConsole console;
  const int code = guardedRun(console, [&] {
    console.line("before");
    ioStop(2, "arab0.r");
    // Not reached, since ioStop throws; it gives the lambda its int return type.
    return 0;
  });
  EXPECT_EQ(code, 2);
  EXPECT_EQ(console.output(), "before\r\nRuntime error 2: arab0.r\r\n");
}

TEST(GuardedRun, AnOrderlyStopEndsWithCodeZeroAndNoMoreOutput) {
  MemoryConsole console;
  // The int return type is spelled out because the body has no return statement to deduce it from.
  const int code = guardedRun(console, [&]() -> int {
    console.line("!!!");
    stop();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(console.output(), "!!!\r\n");
  EXPECT_GE(console.flushes(), 1);
}

}  // namespace
}  // namespace platform
