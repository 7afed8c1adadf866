// A file given another name in the same file system, in one step: whoever
// opens the new name finds either the file that was there or this one.
#pragma once

#include <string>

namespace platform {

// Renames from to to, replacing a file there. Returns 0 or a DOS code.
int hostRename(const std::string& from, const std::string& to);

}  // namespace platform
