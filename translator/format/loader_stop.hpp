// How a loader ends the run on bad data: the message goes out, the operator
// presses Enter, and nothing is translated.
#pragma once

#include <string_view>

#include "platform/console.hpp"
#include "platform/stop.hpp"

namespace translator {

// The end of a message that quotes a line of a file: "prefix/line/ !!!".
inline constexpr std::string_view quotedLineEnd = "/ !!!";

// The message that quotes a line: the prefix (which ends with its "/"), the
// line as it stands and the end.
inline void writeQuotedLine(platform::Console& console, std::string_view prefix, std::string_view line) {
  console.write(prefix);
  console.write(line);
  console.line(quotedLineEnd);
}

[[noreturn]] inline void stopAfterEnter(platform::Console& console, std::string_view message) {
  console.line(message);
  console.waitForEnter();
  platform::stop();
}

}  // namespace translator
