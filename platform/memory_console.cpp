/*
 * Each wait flushes, then consumes input through the next newline or to its end.
 */
#include "platform/memory_console.hpp"

namespace platform {

void MemoryConsole::waitForEnter() {
  flush();
  ++waits_;
  while (inputPos_ < input_.size()) {
    if (input_[inputPos_++] == '\n') return;
  }
}

}  // namespace platform
