// How a loader ends the run on bad data: the message goes out, the operator
// presses Enter, and nothing is translated.
#pragma once

#include <string_view>

#include "platform/console.hpp"
#include "platform/stop.hpp"

namespace translator {

[[noreturn]] inline void stopAfterEnter(platform::Console& console, std::string_view message) {
  console.line(message);
  console.waitForEnter();
  platform::stop();
}

}  // namespace translator
