// The shared run log: one line per run saying when replacer was started and
// with which arguments.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/env.hpp"

namespace replacer {

// "YYYY,MM,DD, HH:MM / zamena a1 a2 a3 a4  " and CR LF; the fields are
// right-aligned with blanks, never zeros.
std::string runLogLine(const platform::DateTime& now, const std::vector<std::string>& args);

// Appends the run's line to the log at runLogPath with one single write, so
// that runs sharing the log never interleave within a line. A log that cannot
// be opened is skipped without a word; the program never creates it.
void appendRunLog(const std::vector<std::string>& args, platform::Env& env, const std::string& runLogPath);

}  // namespace replacer
