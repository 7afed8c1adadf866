// A name taken out of its folder: the file goes once no one has it open.
#pragma once

#include <string>

namespace platform {

// Removes the file path (never a folder). Returns 0 or a DOS code.
int hostRemove(const std::string& path);

}  // namespace platform
