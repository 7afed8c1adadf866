// The gloss command: the pages of every file named, several at once with
// -j, one line of figures per file, and the exit code.
#pragma once

#include <string>
#include <vector>

#include "gloss/command/host_access.hpp"

namespace gloss {

// args without the program name. Returns the exit code: 0 when every file
// was translated, 1 when some file failed, 2 for a usage error.
int runCommand(const std::vector<std::string>& args, Host& host);

}  // namespace gloss
