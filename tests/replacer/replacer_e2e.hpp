// What the end-to-end tests of replacer share: the program, its usage text
// and the run-log line a run is expected to leave.
#pragma once

#include <string>
#include <vector>

#include "tests/harness/sandbox.hpp"

namespace replacer_e2e {

inline const std::string program = PROGRAM_PATH;

extern const std::string usage;

// A sandbox holding in.txt, an out.txt of "old" and an empty run log.
struct Folder {
  harness::Sandbox box;
  Folder();
  harness::RunResult run(const std::vector<std::string>& args) const { return box.run(program, args); }
};

// The run-log lines a run of args started between the two moments may have
// written (the minute may turn during the run).
std::vector<std::string> logLinesFor(long long startSeconds, long long endSeconds,
                                     const std::vector<std::string>& args);
long long nowSeconds();

// Bytes from a string of hexadecimal digit pairs.
std::string fromHex(const std::string& hex);

}  // namespace replacer_e2e
