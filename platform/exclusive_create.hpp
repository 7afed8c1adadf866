// A new file made where nothing is yet, never one that exists: the file a
// page is written into before it takes the page's name.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.hpp"

namespace platform {

// Creates path for writing with the mode 0666 less the umask; fails, with
// the host error EEXIST, when anything is there already (a symbolic link
// too). Returns 0 or a DOS code.
int hostCreateNew(const std::string& path, std::unique_ptr<File>& file);

}  // namespace platform
