// The run of replacer: keys, run log, table, replacement, statistics.
#pragma once

#include <string>
#include <vector>

#include "platform/env.hpp"

namespace replacer {

// args are the command-line arguments after the program name; runLogPath is
// the shared log the run appends its line to. Returns the exit code.
int run(const std::vector<std::string>& args, platform::Env& env, const std::string& runLogPath);

}  // namespace replacer
