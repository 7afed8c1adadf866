#include "platform/memory_console.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MemoryConsole, EachWaitDiscardsOneLineAndTheEndOfInputEndsAWait) {
  MemoryConsole console("first\nsecond\n");
  console.line("x");
  console.waitForEnter();
  console.waitForEnter();
  console.waitForEnter();  // no input left: returns at once
  EXPECT_EQ(console.waits(), 3);
  EXPECT_EQ(console.output(), "x\r\n");
  EXPECT_EQ(console.flushes(), 3);  // flushed before every wait
}

}  // namespace
}  // namespace platform
